#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// Cuts one output stream into lines as if the whole stream had arrived in one piece, however the reads split it:
// a line ends at LF (a CR before the LF stays on the line), every line after the first loses its leading blanks,
// tabs, CRs and LFs, so empty lines after the first are dropped, and what follows the last LF is a line when the
// stream ends. Lines are handed on whole, so a multi-byte character split between reads arrives whole too.
// A line keeps at most kMaxLineBytes; what a tool writes past that before its line feed is dropped.
class StreamLineCutter {
public:
    using LineSink = std::function<void(const QByteArray& line)>;

    static constexpr qsizetype kMaxLineBytes = qsizetype(16) << 10;

    void Feed(QByteArrayView bytes, const LineSink& sink);
    // The end of the stream: the unfinished line, when not empty. The cutter is then ready for a new stream.
    void Finish(const LineSink& sink);
    // Drops the unfinished line and starts a new stream.
    void Reset();

private:
    QByteArray m_line;
    bool m_afterBreak = false; // skipping the whitespace that follows an LF
};
