#pragma once
#include "platform/ObjectList.h"
#include "project/CSymbolTable.h"

#include <memory>

class CDeviceType;

// The project's symbol tables: the model's system tables first, in file order, then the user's tables. Only
// the user tables are stored in the project file. Look-ups take the first match in this order.
class CSymbolTableCollection : public CObject {
    DECLARE_SERIAL_CLASS(CSymbolTableCollection)

    CSymbolTableCollection() = default;

    // Empties the collection and reads the model's "SystemSymbol.xml". False, with the collection empty, when
    // the file does not load.
    bool LoadSystemSymbols(const CDeviceType& model);
    // Replaces the system tables by the model's and keeps the user tables after them, in their order. False,
    // with the user tables alone, when the file does not load.
    bool ReloadSystemSymbols(const CDeviceType& model);
    // Appends a user table named by string 720 holding 10 empty rows.
    CSymbolTable* AddUserSymbolTable();

    const CObjectList<CSymbolTable>& GetTables() const { return m_tables; }
    CSymbolTable* AddTable(std::unique_ptr<CSymbolTable> table) { return m_tables.AddTail(std::move(table)); }
    // Null when the table is not in the collection.
    std::unique_ptr<CSymbolTable> TakeTable(const CSymbolTable* table) { return m_tables.Take(table); }
    void RemoveAll() { m_tables.RemoveAll(); }

    // The first row over all tables whose symbol (or address) is exactly the text, or null.
    CSymbolNode* FindSymbolByName(const QString& symbol) const;
    CSymbolNode* FindSymbolByAddress(const QString& addr) const;

    // The user tables as an object list. Loading appends the stored tables, as user tables, after those held.
    void Serialize(CArchive& ar) override;

private:
    static constexpr int kNewUserTableRows = 10;

    // Appends the tables of the model's file; false when it does not load.
    bool AppendSystemTables(const CDeviceType& model);

    CObjectList<CSymbolTable> m_tables;
};
