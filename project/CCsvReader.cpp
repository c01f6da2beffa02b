#include "project/CCsvReader.h"

#include "platform/TextCodec.h"

#include "platform/RegularFile.h"

#include <limits>

namespace {

// Symbol tables and PLC data ranges give files of a few megabytes at most.
constexpr qint64 kLargestCsvFile = qint64(64) << 20;

} // namespace

bool CCsvReader::ReadCsvFile(const QString& path) {
    const std::optional<QByteArray> text = RegularFile::Read(path, kLargestCsvFile);
    if (!text)
        return false;
    ReadCsvText(*text);
    m_path = path;
    return true;
}

void CCsvReader::ReadCsvText(const QByteArray& text) {
    m_rows.clear();
    m_path.clear();
    m_rowCount = 0;
    // A line feed ending the file ends its last line; otherwise one is added, so an empty file holds one
    // empty line.
    const QByteArray terminated = text.endsWith('\n') ? text : text + '\n';
    qsizetype begin = 0;
    for (qsizetype end = terminated.indexOf('\n'); end >= 0; end = terminated.indexOf('\n', begin)) {
        if (m_rowCount == std::numeric_limits<int32_t>::max())
            break;
        ++m_rowCount;
        const QByteArrayView line = QByteArrayView(terminated).sliced(begin, end - begin);
        begin = end + 1;
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields;
        qsizetype fieldBegin = 0;
        while (fields.size() < kMaxFields) {
            const qsizetype comma = line.indexOf(',', fieldBegin);
            if (comma < 0) {
                fields.append(line.sliced(fieldBegin).toByteArray());
                break;
            }
            fields.append(line.sliced(fieldBegin, comma - fieldBegin).toByteArray());
            fieldBegin = comma + 1;
        }
        m_rows.insert(m_rowCount, fields);
    }
}

std::optional<QByteArray> CCsvReader::GetCsvCell(int32_t row, int32_t column) const {
    const auto found = m_rows.constFind(row);
    if (found == m_rows.constEnd() || column < 1 || column > found->size())
        return std::nullopt;
    return found->at(column - 1);
}

QString AnsiToWide(const QByteArray& text) {
    return TextCodec::FromAnsi(text);
}
