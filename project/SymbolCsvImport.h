#pragma once
#include "project/SymbolCsvFile.h"

class CCsvReader;
class SymbolTableModel;

// Reads the lines of a symbol CSV file into the open table: each line goes into the next empty row (new rows
// are appended when they run out) after the checks of a typed entry. An address or symbol that a row of the
// table already has is replaced only when the user says so; one that only another table has refuses the line.
class SymbolCsvImport {
public:
    explicit SymbolCsvImport(SymbolTableModel& model) : m_model(model) {}

    void Run(const CCsvReader& file);

private:
    // A line's entry as checked; `addressRow` and `symbolRow` are the rows already holding the address or the
    // symbol, -1 for none.
    struct Entry {
        QString address;
        QString symbol;
        QString comment;
        int addressRow = -1;
        int symbolRow = -1;
    };

    void StoreLines(const CCsvReader& file);
    // False when the line is refused (its message has been shown).
    bool Check(const SymbolCsvFile::Row& line, Entry& entry) const;
    // Asks whether the rows holding the duplicates take the entry.
    void Replace(const Entry& entry);
    int EmptyRowFrom(int position);

    SymbolTableModel& m_model;
};
