#pragma once
#include "platform/ObjectList.h"
#include "project/CSymbolTable.h"

#include <functional>
#include <memory>

class CDeviceType;

// The project's symbol tables: the model's system tables first, in file order, then the user's tables. Only
// the user tables are stored in the project file. Look-ups take the first match in this order. Windows that
// show tables follow them through the change notices: a table about to leave is told while it still lives.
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
    CSymbolTable* AddTable(std::unique_ptr<CSymbolTable> table);
    // Null when the table is not in the collection.
    std::unique_ptr<CSymbolTable> TakeTable(const CSymbolTable* table);
    void RemoveAll();

    // The first row over all tables whose symbol (or address) is exactly the text, or null.
    CSymbolNode* FindSymbolByName(const QString& symbol) const;
    CSymbolNode* FindSymbolByAddress(const QString& addr) const;

    // The user tables as an object list. Loading appends the stored tables, as user tables, after those held.
    void Serialize(CArchive& ar) override;

    // Told after a change: the table whose rows changed, or null when tables came, went or were renamed.
    using ChangeListener = std::function<void(const CSymbolTable* changedRows)>;
    // Told before a table leaves the collection (and is freed, unless its taker keeps it), while it lives.
    using LeavingListener = std::function<void(const CSymbolTable& leaving)>;
    // Keeps its listener installed while it lives; it may outlive the collection.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class CSymbolTableCollection;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, int id) : m_listeners(std::move(listeners)), m_id(id) {}
        void Reset();

        std::weak_ptr<Listeners> m_listeners;
        int m_id = 0;
    };
    [[nodiscard]] Subscription Subscribe(ChangeListener changed, LeavingListener leaving = {});
    // The collection reports what it does to its list itself; whoever renames a table or changes a table's rows
    // reports that.
    void NotifyTablesChanged() const;
    void NotifyRowsChanged(const CSymbolTable& table) const;
    // How many changes have been reported: what is made from the symbols (a layout) compares it with the count it
    // was made at.
    quint64 GetChangeCount() const { return m_changes; }

private:
    static constexpr int kNewUserTableRows = 10;

    void Notify(const CSymbolTable* changedRows) const;
    void NotifyLeaving(const CSymbolTable& leaving) const;
    // Each of the tables is told as leaving, then they are freed.
    void RemoveTables(bool systemOnly);

    // Appends the tables of the model's file; false when it does not load.
    bool AppendSystemTables(const CDeviceType& model);

    CObjectList<CSymbolTable> m_tables;
    std::shared_ptr<Subscription::Listeners> m_listeners;
    mutable quint64 m_changes = 0;
};
