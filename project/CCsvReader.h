#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// A CSV file cut into lines and comma-separated fields, kept as the file's 8-bit text: no header, no quoting,
// no escaping. Rows and columns count from 1; a carriage return before a line feed stays in the last field.
class CCsvReader {
public:
    // Fields of a line past this many are ignored.
    static constexpr int kMaxFields = 1024;

    virtual ~CCsvReader() = default;

    // Replaces what was read before. False when the file cannot be opened or read.
    bool ReadCsvFile(const QString& path);
    // Cuts text already in memory, as ReadCsvFile does a file's content.
    void ReadCsvText(const QByteArray& text);

    // The field's 8-bit text; none for an empty or missing line and for a column past the line's fields.
    std::optional<QByteArray> GetCsvCell(int32_t row, int32_t column) const;

    // The number of the last line; a line feed ending the file begins no further line.
    int32_t GetRowCount() const { return m_rowCount; }
    const QString& GetPath() const { return m_path; }

private:
    int32_t m_rowCount = 0;
    QString m_path;
    QHash<int32_t, QList<QByteArray>> m_rows;
};

// The 8-bit text of a file read in the ANSI code page (GBK) as a string.
QString AnsiToWide(const QByteArray& text);
