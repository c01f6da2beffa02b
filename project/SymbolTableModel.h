#pragma once
#include "project/CSymbolTableCollection.h"

#include <QAbstractTableModel>
#include <QList>
#include <memory>
#include <vector>

class CProjectManager;

// One symbol table as the editor's grid shows it: a row per CSymbolNode in the table's order, with the columns
// address, symbol and comment. The model reads the table's own rows (it keeps only their order for random
// access), checks every entry as it is committed and keeps the table in step with every row it inserts,
// deletes or sorts. Changes made elsewhere reach it through the collection's change notice; when the table is
// about to leave the project the model empties, before the table goes, and says so.
class SymbolTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { AddressColumn = 0, SymbolColumn = 1, CommentColumn = 2, ColumnCount = 3 };

    SymbolTableModel(CProjectManager& project, CSymbolTable& table, QObject* parent = nullptr);

    // Null once the table has left the project.
    CSymbolTable* GetTable() const { return m_table; }
    CProjectManager& GetProject() const { return m_project; }
    // System tables are shown, never changed.
    bool IsReadOnly() const;
    CSymbolNode* NodeAt(int row) const;
    // -1 when the node is no row of the model.
    int RowOf(const CSymbolNode* node) const;
    bool IsEmptyRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Commits a typed cell with CommitCell.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The checks of the cell's column, then the entry is stored and the project marked modified. A refused
    // entry shows its message (no caption) and the cell keeps its previous value.
    bool CommitCell(int row, int column, const QString& text);

    // Inserts empty rows in front of `row`, or at the end when `row` is no row.
    void InsertEmptyRows(int row, int count);
    // Inserts the node as a row in front of the row at `index` (after it), or at the end when there is none.
    CSymbolNode* InsertRowAt(std::unique_ptr<CSymbolNode> node, int index);
    CSymbolNode* InsertRowAfterAt(std::unique_ptr<CSymbolNode> node, int index);
    // Deletes the rows and their nodes.
    void DeleteRows(QList<int> rows);
    // Sorts by address (SymbolAddressOrder); the table takes the new order.
    void SortByAddress(bool ascending);
    // Stores an entry already checked into the row, as the import does.
    void StoreEntry(int row, const QString& address, const QString& symbol, const QString& comment);

    // Holds the change notice back until its end, for a run of changes such as an import.
    class Batch {
    public:
        explicit Batch(SymbolTableModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SymbolTableModel& m_model;
    };

signals:
    void TableRemoved();

private:
    void OnTablesChanged(const CSymbolTable* changedRows);
    void OnTableLeaving(const CSymbolTable& leaving);
    void ReadRows();
    // The project is modified, the other listeners hear of it.
    void RowsChanged();
    void NotifyRowsChanged();
    void InsertNodes(int row, std::vector<std::unique_ptr<CSymbolNode>> nodes);

    CProjectManager& m_project;
    CSymbolTable* m_table;
    std::vector<CSymbolNode*> m_rows;
    CSymbolTableCollection::Subscription m_subscription;
    bool m_notifying = false;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};
