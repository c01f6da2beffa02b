/*
 * Cuts a byte stream into lines across Feed calls, keeping the partial line and the after-break
 * state between reads.
 */
#include "codegen/StreamLineCutter.h"

namespace {
bool IsSkippedWhitespace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}
} // namespace

void StreamLineCutter::Feed(QByteArrayView bytes, const LineSink& sink) {
    for (const char byte : bytes) {
        // The skipping lasts across Feed calls, so blanks at the start of the next read are still
        // dropped.
        if (m_afterBreak) {
            if (IsSkippedWhitespace(byte))
                continue;
            m_afterBreak = false;
        }
        if (byte != '\n') {
            // Bytes past the cap are dropped, but the line still ends only at the next LF.
            if (m_line.size() < kMaxLineBytes)
                m_line += byte;
            continue;
        }
        sink(m_line);
        m_line.clear();
        m_afterBreak = true;
    }
}

void StreamLineCutter::Finish(const LineSink& sink) {
    if (!m_line.isEmpty())
        sink(m_line);
    Reset();
}

void StreamLineCutter::Reset() {
    m_line.clear();
    m_afterBreak = false;
}
