/*
 * Implements the watch grid's view side. A QStandardItemModel holds six cells per row, and each
 * row's address cell keeps a raw pointer to its CAddrMonitorNode under kNodeRole; every method
 * uses that pointer to map a row back to the bound table. Appending, inserting and removing rows
 * change the table's node list and the model together. Each change the grid makes to a cell runs
 * inside an Updating guard, so the itemChanged handler skips it and only user edits and set-value
 * clicks reach OnCellEdited. RefreshValues asks the project's online monitor for each visible
 * row's element and colours the value cell.
 */
#include "comm/dialogs/CStatusGridCtrl.h"

#include "comm/dialogs/WatchRowTexts.h"
#include "platform/ColorRef.h"
#include "platform/PromptPort.h"
#include "project/CAddrMonitorTable.h"
#include "project/CAddrTypeTable.h"
#include "project/CModAddr.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"
#include "project/ValueFormat.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <array>

namespace {

// String ids of the column headings and pixel widths of the columns, one per Column in enum order.
constexpr std::array<int, CStatusGridCtrl::ColumnCount> kHeadings{487, 704, 705, 706, 707, 708};
constexpr std::array<int, CStatusGridCtrl::ColumnCount> kWidths{60, 80, 60, 100, 100, 100};
// Item data role under which the address cell stores its node pointer.
constexpr int kNodeRole = Qt::UserRole + 1;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace

// Raises m_updating while it lives. Guards can nest, because UpdateRowFromType calls SetText and
// SetChoices, which each take a guard of their own.
class CStatusGridCtrl::Updating {
public:
    explicit Updating(int& depth) : m_depth(depth) { ++m_depth; }
    ~Updating() { --m_depth; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    int& m_depth;
};

// The width and type columns share the combo delegate, which reads its options from OptionsRole;
// the set-value delegate draws a button where ButtonRole is set. A button click reaches
// OnCellEdited directly, with no item change.
CStatusGridCtrl::CStatusGridCtrl(ResourceLibrary& resources, QWidget* parent)
    : QTableView(parent), m_resources(resources), m_model(0, ColumnCount) {
    for (int column = 0; column < ColumnCount; ++column)
        m_model.setHeaderData(column, Qt::Horizontal, PromptPort::LoadString(kHeadings[column]));
    setModel(&m_model);
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, kWidths[column]);
    setItemDelegateForColumn(WidthColumn, &m_choices);
    setItemDelegateForColumn(TypeColumn, &m_choices);
    setItemDelegateForColumn(SetValueColumn, &m_setValues);
    verticalHeader()->hide();
    connect(&m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_updating == 0)
            OnCellEdited(item->row(), item->column());
    });
    connect(&m_setValues, &StatusGridSetValueItem::ButtonClicked, this,
            [this](const QModelIndex& index) { OnCellEdited(index.row(), index.column()); });
}

// Assigning an empty subscription first drops the old one. A new one is taken only when a table is
// bound and a project exists, and each symbol-table change then refreshes the symbol cells.
void CStatusGridCtrl::BindTable(CAddrMonitorTable* table) {
    m_table = table;
    m_symbolChanges = {};
    if (CProjectManager* project = table ? GetProjectManager() : nullptr)
        m_symbolChanges = project->GetSymbolTables().Subscribe([this](const CSymbolTable*) { ShowStoredSymbols(); });
}

// Only rows with an address are touched, and a cell is rewritten only when its text differs.
void CStatusGridCtrl::ShowStoredSymbols() {
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const CAddrMonitorNode* node = NodeAt(row);
        if (node && !node->Address.isEmpty() && Cell(row, SymbolColumn)->text() != node->Symbol)
            SetText(row, SymbolColumn, node->Symbol);
    }
}

// Reads back the pointer InsertEmptyRow stored; null when the row has no address cell.
CAddrMonitorNode* CStatusGridCtrl::NodeAt(int row) const {
    const QStandardItem* cell = Cell(row, AddressColumn);
    return cell ? static_cast<CAddrMonitorNode*>(cell->data(kNodeRole).value<void*>()) : nullptr;
}

// Only the address and symbol cells start editable; width and type become editable once SetChoices
// fills them. The guard keeps the insert from counting as an edit.
int CStatusGridCtrl::InsertEmptyRow(int row, CAddrMonitorNode* node) {
    const Updating quiet(m_updating);
    QList<QStandardItem*> cells;
    for (int column = 0; column < ColumnCount; ++column) {
        auto* cell = new QStandardItem();
        cell->setEditable(column == AddressColumn || column == SymbolColumn);
        cells << cell;
    }
    cells[AddressColumn]->setData(QVariant::fromValue(static_cast<void*>(node)), kNodeRole);
    m_model.insertRow(row, cells);
    return row;
}

// Takes the smallest row among all selected cells.
int CStatusGridCtrl::SelectedRow() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        first = first < 0 ? index.row() : std::min(first, index.row());
    return first;
}

void CStatusGridCtrl::AppendRow() {
    if (!m_table)
        return;
    CAddrMonitorNode* node = m_table->Nodes.AddTail(std::make_unique<CAddrMonitorNode>());
    InsertEmptyRow(m_model.rowCount(), node);
}

// The new node goes before the selected row's node and the new row takes the selected row's index,
// which pushes that row down; selectRow(row + 1) keeps the same node selected. With no selection,
// both go at the end.
void CStatusGridCtrl::InsertRow() {
    if (!m_table)
        return;
    const int selected = SelectedRow();
    CAddrMonitorNode* before = selected >= 0 ? NodeAt(selected) : nullptr;
    auto node = std::make_unique<CAddrMonitorNode>();
    CAddrMonitorNode* added = node.get();
    m_table->Nodes.InsertBefore(before ? m_table->Nodes.Find(before) : m_table->Nodes.end(), std::move(node));
    const int row = InsertEmptyRow(selected >= 0 ? selected : m_model.rowCount(), added);
    if (selected >= 0)
        selectRow(row + 1);
}

// Nodes are collected first, so removing rows cannot shift rows that are still to be checked. A
// node the table does not give up through Take keeps its row.
void CStatusGridCtrl::RemoveSelectedRows() {
    if (!m_table)
        return;
    QList<CAddrMonitorNode*> nodes;
    for (int row = 0; row < m_model.rowCount(); ++row)
        if (selectionModel()->rowIntersectsSelection(row, QModelIndex()))
            nodes << NodeAt(row);
    for (CAddrMonitorNode* node : nodes) {
        if (!m_table->Nodes.Take(node))
            continue;
        for (int row = 0; row < m_model.rowCount(); ++row)
            if (NodeAt(row) == node)
                m_model.removeRow(row);
    }
}

// Only the model is cleared; the table's nodes stay.
void CStatusGridCtrl::RemoveAllRows() {
    m_model.removeRows(0, m_model.rowCount());
}

// A node whose address has no known type gets an empty row with no width or type choices.
void CStatusGridCtrl::AddRowFromNode(CAddrMonitorNode* node) {
    const int row = InsertEmptyRow(m_model.rowCount(), node);
    CProjectManager* project = GetProjectManager();
    QString address = node->Address;
    if (const CAddrType* type = project ? project->GetConfigCollection().AddrTypeTable.FindAddrType(address) : nullptr)
        UpdateRowFromType(row, *type);
}

void CStatusGridCtrl::SetText(int row, int column, const QString& text) {
    const Updating quiet(m_updating);
    Cell(row, column)->setText(text);
}

// The options feed the combo delegate, and a cell with options becomes editable.
void CStatusGridCtrl::SetChoices(int row, int column, const QStringList& options) {
    const Updating quiet(m_updating);
    QStandardItem* cell = Cell(row, column);
    cell->setData(options, CBCGPGridComboItem::OptionsRole);
    cell->setEditable(true);
}

// For a bit, the cell becomes a button showing ON and cannot be edited as text. Other widths get
// an empty text cell to type a value into.
void CStatusGridCtrl::SetSetValueCell(int row, bool button) {
    const Updating quiet(m_updating);
    QStandardItem* cell = Cell(row, SetValueColumn);
    cell->setData(button, StatusGridSetValueItem::ButtonRole);
    cell->setText(button ? QStringLiteral("ON") : QString());
    cell->setEditable(!button);
}

// The node is emptied outside the guard; the width and type choices are removed so nothing can be
// picked for an empty row.
void CStatusGridCtrl::ClearRow(int row) {
    if (CAddrMonitorNode* node = NodeAt(row)) {
        node->Address.clear();
        node->Symbol.clear();
    }
    const Updating quiet(m_updating);
    for (int column = 0; column < ColumnCount; ++column)
        Cell(row, column)->setText(QString());
    for (const int column : {WidthColumn, TypeColumn}) {
        Cell(row, column)->setData(QVariant(), CBCGPGridComboItem::OptionsRole);
        Cell(row, column)->setEditable(false);
    }
}

// Needs a node on the row. Writes the node's texts and the type's choices, and makes the set-value
// cell a button when the width is 1.
void CStatusGridCtrl::UpdateRowFromType(int row, const CAddrType& type) {
    const CAddrMonitorNode* node = NodeAt(row);
    SetText(row, AddressColumn, node->Address);
    SetText(row, SymbolColumn, node->Symbol);
    SetChoices(row, WidthColumn, WatchRowTexts::WidthChoices(type));
    SetChoices(row, TypeColumn, WatchRowTexts::FormatChoices(type));
    SetSetValueCell(row, node->Width == 1);
    SetText(row, WidthColumn, WatchRowTexts::WidthText(node->Width));
    SetText(row, TypeColumn, WatchRowTexts::FormatText(node->DataFormat));
}

void CStatusGridCtrl::ShowValue(int row, const QString& text, COLORREF colour) {
    const Updating quiet(m_updating);
    QStandardItem* cell = Cell(row, ValueColumn);
    cell->setText(text);
    cell->setForeground(ColorRef::ToQColor(colour));
}

// When the monitor is missing or stopped, every value cell is emptied in black and nothing is
// recorded.
void CStatusGridCtrl::RefreshValues(QStringList* names, int* count, double* values) {
    CProjectManager* project = GetProjectManager();
    OnlineMonitor* monitor = project ? project->GetMonitor() : nullptr;
    if (!monitor || !monitor->IsRunning()) {
        for (int row = 0; row < m_model.rowCount(); ++row)
            ShowValue(row, QString(), kBlack);
        return;
    }
    const CAddrTypeTable& types = project->GetConfigCollection().AddrTypeTable;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const CAddrMonitorNode* node = NodeAt(row);
        QString address = node ? node->Address : QString();
        // Hidden rows, rows with no node and addresses of unknown type are skipped; they keep
        // their last text and are not counted.
        const CAddrType* type = isRowHidden(row) || !node ? nullptr : types.FindAddrType(address);
        if (!type)
            continue;
        const bool bit = node->Width == 1;
        CModAddr element;
        // Bit rows ask for width 1, other rows for 32 when the node width is 32 and for 16
        // otherwise. An element SetElement rejects shows NULL.
        if (!element.SetElement(*type, type->ParseAddrNumber(address), bit ? 1 : node->Width == 32 ? 32 : 16)) {
            ShowValue(row, QStringLiteral("NULL"), kBlack);
            continue;
        }
        if (!bit)
            element.Width = 16;
        element.Status = 1;
        monitor->WatchElement(element);
        double sample = 0;
        if (element.Status != 0) {
            ShowValue(row, QStringLiteral("???"), kBlack);
        } else if (bit) {
            // A bit that is on shows blue and one that is off shows red, and the button offers the
            // opposite state. For example, a bit reading 1 shows OFF, and EditSetValue then writes
            // 0, so each click toggles the bit.
            const bool on = (element.Value[0] & 1) != 0;
            ShowValue(row, FormatValue(element.Value.data(), 1, node->DataFormat), on ? kBlue : kRed);
            SetText(row, SetValueColumn, on ? QStringLiteral("OFF") : QStringLiteral("ON"));
            sample = ValueToFloat(node->Width, node->DataFormat, element.Value.data());
        } else {
            ShowValue(row, FormatValue(element.Value.data(), node->Width, node->DataFormat), kBlue);
            sample = ValueToFloat(node->Width, node->DataFormat, element.Value.data());
        }
        // The oscilloscope has room for kMaxSamples channels; rows beyond show their value only.
        if (count && *count < kMaxSamples) {
            if (names)
                names->append(node->Address);
            if (values)
                values[*count] = sample;
            ++*count;
        }
    }
}

// A message box titled with the application's display name and parented to the grid.
void CStatusGridCtrl::Message(const QString& text) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = QGuiApplication::applicationDisplayName();
    request.parent = this;
    PromptPort::MessageBox(request);
}
