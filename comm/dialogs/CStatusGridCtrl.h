#pragma once
#include "comm/dialogs/StatusGridSetValueItem.h"
#include "platform/widgets/CBCGPGridComboItem.h"
#include "project/CSymbolTableCollection.h"

#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>

class CAddrMonitorNode;
class CAddrMonitorTable;
class CAddrType;
class CProjectManager;
class ResourceLibrary;

// A watch grid: one row per PLC element of a watch table of the project (row order = the table's order), with
// its address, symbol, width and data type, the value the online monitor read last and a cell to set a new
// value. It edits the table it is bound to and reaches the PLC only through the project's monitor.
class CStatusGridCtrl : public QTableView {
    Q_OBJECT

public:
    enum Column { AddressColumn, SymbolColumn, WidthColumn, TypeColumn, ValueColumn, SetValueColumn, ColumnCount };
    // Values RefreshValues records at most.
    static constexpr int kMaxSamples = 256;

    explicit CStatusGridCtrl(ResourceLibrary& resources, QWidget* parent = nullptr);

    // The table the rows edit; null until the watch bar binds one. Not owned. While one is bound the symbol cells
    // follow the rows' stored symbols, which the project keeps current with every change of its symbols.
    void BindTable(CAddrMonitorTable* table);
    CAddrMonitorTable* GetTable() const { return m_table; }

    // A new empty row and node at the end of grid and table.
    void AppendRow();
    // A new empty row at the selected row's place (at the end when none is), its node before that row's.
    void InsertRow();
    // Asks for a run of addresses (dialog 220) and adds a row for each at the selected row's place.
    void AddBatchRows();
    // Removes the selected rows and their nodes.
    void RemoveSelectedRows();
    // Removes every row; the table keeps its nodes.
    void RemoveAllRows();
    // Appends a row showing a node of the table.
    void AddRowFromNode(CAddrMonitorNode* node);
    // Shows the values the monitor read last, or none while it is off. `names`, `count` and `values` (room for
    // kMaxSamples) receive, when given, the address and value of each row shown, up to kMaxSamples in all.
    void RefreshValues(QStringList* names = nullptr, int* count = nullptr, double* values = nullptr);
    // A cell edited by the user, or a set-value button clicked.
    void OnCellEdited(int row, int column);

private:
    // A cell change the grid makes itself is no edit.
    class Updating;

    CAddrMonitorNode* NodeAt(int row) const;
    QStandardItem* Cell(int row, int column) const { return m_model.item(row, column); }
    int InsertEmptyRow(int row, CAddrMonitorNode* node);
    // The first row with a selected cell; -1 when none.
    int SelectedRow() const;
    void ClearRow(int row);
    void UpdateRowFromType(int row, const CAddrType& type);
    // Each symbol cell of a row with an address shows the row's stored symbol.
    void ShowStoredSymbols();
    void SetText(int row, int column, const QString& text);
    void SetChoices(int row, int column, const QStringList& options);
    void SetSetValueCell(int row, bool button);
    void ShowValue(int row, const QString& text, uint32_t colour);
    void Message(const QString& text);

    void EditAddress(int row, CAddrMonitorNode& node);
    void EditSymbol(int row, CAddrMonitorNode& node);
    void EditWidth(int row, CAddrMonitorNode& node);
    void EditDataType(int row, CAddrMonitorNode& node);
    void EditSetValue(int row, const CAddrMonitorNode& node);
    // The node takes the address with the width and data type its type gives first; the row shows it.
    void TakeAddress(int row, CAddrMonitorNode& node, const QString& address, const CAddrType& type);

    ResourceLibrary& m_resources;
    CAddrMonitorTable* m_table = nullptr;
    QStandardItemModel m_model;
    CBCGPGridComboItem m_choices;
    StatusGridSetValueItem m_setValues;
    int m_updating = 0;
    CSymbolTableCollection::Subscription m_symbolChanges;
};
