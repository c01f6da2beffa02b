#pragma once
#include <QString>
#include <cstdint>
#include <functional>

class CCsvReader;
class CSymbolTable;
class QIODevice;

// The CSV form of a symbol table: one row per line, address, symbol and comment separated by ",", no header,
// no quoting. A "," inside a text therefore splits it on the way back, and characters outside GBK come back as
// "?": the format allows nothing better.
namespace SymbolCsvFile {

struct Row {
    int32_t line = 0; // 1-based line of the file
    QString addr;
    QString symbol;
    QString comment;
};

// The rows that have an address, as OEM (GBK) text, each line ended by "\r\n". False when a write fails.
bool Write(const CSymbolTable& table, QIODevice& device);

// The path an export writes: the chosen one, with ".csv" appended unless the text after its last "." is exactly
// "csv".
QString ExportPath(const QString& chosen);

// Writes the table to the path, replacing the file only once it is written whole. False when any write or the
// final commit fails; the previous file is then left as it was.
bool Save(const CSymbolTable& table, const QString& path);

// Hands on one row per line that is not empty, in file order; fields past the third are ignored, missing ones
// empty, and a carriage return ending the line is not part of its last field. The rows are made one at a time.
void ForEachRow(const CCsvReader& reader, const std::function<void(const Row&)>& take);

} // namespace SymbolCsvFile
