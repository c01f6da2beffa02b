#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A CSV file cut into lines and comma-separated fields, kept as the file's 8-bit text: no header, no quoting,
// no escaping. Rows and columns count from 1; a carriage return before a line feed stays in the last field.
// The reader keeps the file's bytes and where each line starts, and cuts a line into fields when one is asked
// for, so it takes little more memory than the file.
class CCsvReader {
public:
    // What a file may hold. A file past one of them is refused with a message naming it.
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;
    static constexpr qsizetype kMaxLineBytes = qsizetype(64) << 10;
    static constexpr int32_t kMaxRows = int32_t(1) << 20;
    // Fields of a line past this many are ignored.
    static constexpr int kMaxFields = 1024;

    virtual ~CCsvReader() = default;

    // Replaces what was read before. False when the file cannot be opened or read (without a message; what was
    // read before stays) or is past a limit (after the limit's message; the reader then holds nothing).
    bool ReadCsvFile(const QString& path);
    // Cuts text already in memory, as ReadCsvFile does a file's content.
    bool ReadCsvText(QByteArray text);
    // Whether the last read was refused at a limit, its message shown.
    bool IsPastLimit() const { return m_pastLimit; }

    // The field's 8-bit text; none for an empty or missing line and for a column past the line's fields.
    std::optional<QByteArray> GetCsvCell(int32_t row, int32_t column) const;

    // The number of the last line; a line feed ending the file begins no further line.
    int32_t GetRowCount() const { return int32_t(m_lineStarts.empty() ? 0 : m_lineStarts.size() - 1); }
    const QString& GetPath() const { return m_path; }

private:
    void Clear();
    // Shows the limit's message and leaves the reader empty.
    bool Refuse(int textId, const QString& first, const QString& second = {});

    QString m_path;
    QByteArray m_text;
    // Where each line starts, then one past the end of the text and its final line feed.
    std::vector<uint32_t> m_lineStarts;
    bool m_pastLimit = false;
};

// The 8-bit text of a file read in the ANSI code page (GBK) as a string.
QString AnsiToWide(const QByteArray& text);
