#pragma once
#include <QList>
#include <QTableView>
#include <memory>

class CProjectManager;
class CSymbolNode;
class CSymbolTable;
class SymbolTableModel;

// The grid of a symbol table window: one row per symbol of the table, columns address (100 px), symbol and
// comment (200 px each), cells checked as they are committed (SymbolTableModel). A click on the address header
// sorts by address, alternating the direction; the other headers sort nothing. The cell editor stays open when
// the focus leaves it: moving to another cell commits it, as do EndEditItem and the close of the grid's window.
class CSymbolGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CSymbolGridCtrl(QWidget* parent = nullptr);
    ~CSymbolGridCtrl() override;

    // Shows the table through a model of its own.
    void SetTable(CProjectManager& project, CSymbolTable& table);
    SymbolTableModel* GetModel() const { return m_model.get(); }

    // Inserts the node as a row in front of the row at `index` (after it), or at the end when there is none.
    CSymbolNode* InsertRowAt(std::unique_ptr<CSymbolNode> node, int index);
    CSymbolNode* InsertRowAfterAt(std::unique_ptr<CSymbolNode> node, int index);
    // Empty rows in front of the current row (at the end without one); the current row stays current.
    void InsertEmptyRows(int count);
    // Deletes the rows of the selected cells; the row now at the place of the last one deleted becomes current.
    void DeleteSelectedRows();
    // Rows holding a selected cell, ascending.
    QList<int> SelectedRows() const;
    // Sorts by the column; only the address column sorts.
    void Sort(int column, bool ascending);
    bool IsSortAscending() const { return m_sortAscending; }
    // Accepts the value being typed into a cell, if any, as Enter does.
    void EndEditItem();

private:
    void OnHeaderClicked(int section);
    void SelectRow(int row);

    std::unique_ptr<SymbolTableModel> m_model;
    bool m_sortAscending = false;
};
