/*
 * Writes a symbol table as CSV lines in OEM text and reads CSV rows back. Save passes Write to
 * SaveFile, which replaces the file only once it is written whole. ForEachRow turns each reader
 * line into a Row of three fields, and ExportPath picks the file name.
 */
#include "project/SymbolCsvFile.h"

#include "platform/SaveFile.h"
#include "project/CCsvReader.h"
#include "project/CSymbolTable.h"
#include "project/base/OemText.h"

namespace SymbolCsvFile {

bool Write(const CSymbolTable& table, QIODevice& device) {
    for (const CSymbolNode* node : table.GetNodes()) {
        // Rows with no address are not written, so blank rows make no empty lines.
        if (node->Addr().isEmpty())
            continue;
        // No field is quoted, so a comma inside a symbol or comment becomes a field separator when
        // the file is read back.
        const QString line = node->Addr() + u',' + node->Symbol() + u',' + node->Comment() + QStringLiteral("\r\n");
        if (!WriteOemText(line, device))
            return false;
    }
    return true;
}

QString ExportPath(const QString& chosen) {
    const qsizetype dot = chosen.lastIndexOf(u'.');
    // The match is case-sensitive: "a.CSV" becomes "a.CSV.csv", "a.b" becomes "a.b.csv", and
    // "a.csv" stays as it is.
    return dot >= 0 && chosen.mid(dot + 1) == u"csv" ? chosen : chosen + QStringLiteral(".csv");
}

bool Save(const CSymbolTable& table, const QString& path) {
    return SaveFile::Write(path, [&table](QIODevice& file) { return Write(table, file); });
}

void ForEachRow(const CCsvReader& reader, const std::function<void(const Row&)>& take) {
    constexpr int kFields = 3;
    for (int32_t line = 1; line <= reader.GetRowCount(); ++line) {
        QString fields[kFields];
        for (int column = 1; column <= kFields; ++column) {
            std::optional<QByteArray> cell = reader.GetCsvCell(line, column);
            // A missing column ends this line's fields; the fields after it stay empty.
            if (!cell)
                break;
            // Only the last cell present loses a trailing "\r"; for example, "X0,S,c\r" gives the
            // comment "c".
            if (!reader.GetCsvCell(line, column + 1) && cell->endsWith('\r'))
                cell->chop(1);
            fields[column - 1] = AnsiToWide(*cell);
        }
        // A line is skipped only when all its fields are empty and it has no second cell; "," with
        // two empty cells is still handed on.
        if (fields[0].isEmpty() && fields[1].isEmpty() && fields[2].isEmpty() && !reader.GetCsvCell(line, 2))
            continue;
        take(Row{line, fields[0], fields[1], fields[2]});
    }
}

} // namespace SymbolCsvFile
