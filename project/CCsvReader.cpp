/*
 * Reads a CSV file's bytes whole and records where every line starts, refusing a file, line or row
 * count past the header's limits with a message; fields are cut from a line only when GetCsvCell
 * asks for one. ReadCsvFile enforces the size limit while reading and hands the bytes to
 * ReadCsvText, which builds the line starts and closes them with one end entry, so each row runs
 * up to the next entry minus one.
 */
#include "project/CCsvReader.h"

#include "platform/PromptPort.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// Text IDs of the refusal messages, loaded by Refuse.
constexpr int kFileTooLarge = 985;
constexpr int kLineTooLong = 986;
constexpr int kTooManyRows = 987;

} // namespace

bool CCsvReader::ReadCsvFile(const QString& path) {
    m_pastLimit = false;
    RegularFile::Status status = RegularFile::Status::Opened;
    std::optional<QByteArray> text = RegularFile::Read(path, kMaxFileBytes, &status);
    if (status == RegularFile::Status::TooLarge)
        return Refuse(kFileTooLarge, QString::number(kMaxFileBytes >> 20));
    // A failed read returns here before anything is cleared, so the previous content stays.
    if (!text || !ReadCsvText(std::move(*text)))
        return false;
    m_path = path;
    return true;
}

bool CCsvReader::ReadCsvText(QByteArray text) {
    Clear();
    m_pastLimit = false;
    if (text.size() > kMaxFileBytes)
        return Refuse(kFileTooLarge, QString::number(kMaxFileBytes >> 20));
    m_text = std::move(text);
    const qsizetype size = m_text.size();
    m_lineStarts.reserve(size_t(std::min<qsizetype>(m_text.count('\n'), kMaxRows)) + 2);
    // The empty-list condition gives an empty text one empty row, which GetCsvCell then reports as
    // no cell.
    for (qsizetype start = 0; start < size || m_lineStarts.empty();) {
        // Checked before the push: a text of exactly kMaxRows lines passes, and one more line is
        // refused.
        if (qsizetype(m_lineStarts.size()) == kMaxRows)
            return Refuse(kTooManyRows, QString::number(kMaxRows));
        m_lineStarts.push_back(uint32_t(start));
        qsizetype end = m_text.indexOf('\n', start);
        if (end < 0)
            end = size;
        // The length excludes the line feed but counts a carriage return before it.
        if (end - start > kMaxLineBytes)
            return Refuse(kLineTooLong, QString::number(m_lineStarts.size()), QString::number(kMaxLineBytes));
        start = end + 1;
    }
    // The end of the last line, as if a line feed followed when none does.
    m_lineStarts.push_back(uint32_t(m_text.endsWith('\n') ? size : size + 1));
    return true;
}

std::optional<QByteArray> CCsvReader::GetCsvCell(int32_t row, int32_t column) const {
    if (row < 1 || row > GetRowCount() || column < 1 || column > kMaxFields)
        return std::nullopt;
    const qsizetype start = m_lineStarts[size_t(row) - 1];
    // The line ends one byte before the next entry, which drops its line feed or the one the end
    // entry assumes.
    const QByteArrayView line = QByteArrayView(m_text).sliced(start, qsizetype(m_lineStarts[size_t(row)]) - 1 - start);
    if (line.isEmpty())
        return std::nullopt;
    qsizetype fieldStart = 0;
    for (int32_t field = 1; field < column; ++field) {
        // Skips column minus one commas; for "a,b,c" and column 2 the comma at 1 is skipped and
        // the field ends at the comma at 3, giving "b".
        const qsizetype comma = line.indexOf(',', fieldStart);
        if (comma < 0)
            return std::nullopt;
        fieldStart = comma + 1;
    }
    const qsizetype comma = line.indexOf(',', fieldStart);
    return line.sliced(fieldStart, (comma < 0 ? line.size() : comma) - fieldStart).toByteArray();
}

void CCsvReader::Clear() {
    m_path.clear();
    m_text.clear();
    m_lineStarts.clear();
}

bool CCsvReader::Refuse(int textId, const QString& first, const QString& second) {
    Clear();
    m_pastLimit = true;
    QString text = PromptPort::LoadString(textId).arg(first);
    if (!second.isEmpty())
        text = text.arg(second);
    PromptPort::MessageBox(text);
    return false;
}

QString AnsiToWide(const QByteArray& text) {
    return TextCodec::FromAnsi(text);
}
