/*
 * Shows a symbol table in a grid through a SymbolTableModel that the control owns and replaces in
 * SetTable. The control asks the model to insert, delete and sort rows, and after deleting or
 * sorting it sets or clears the selection itself. Cells are selected one by one, and the rows to
 * work on are taken from the selection. Editors open on double-click, the edit key or any key, and
 * commit through the delegate or EndEditItem.
 */
#include "project/symboleditor/CSymbolGridCtrl.h"

#include "platform/widgets/OpenCellEditors.h"
#include "project/SymbolTableModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// One width per column, applied again each time a table is set.
constexpr int kColumnWidths[SymbolTableModel::ColumnCount] = {100, 200, 200};

// Commits on Enter and Tab and cancels on Escape, but leaves the editor open when it loses the focus: a message
// box shown by a refused entry takes the focus, and must not commit the same entry once more.
class SymbolCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        // Returning false passes the focus loss on, without the base filter's commit on focus out.
        if (event->type() == QEvent::FocusOut)
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

// The grid's own light colours, whatever the look of the frame.
QPalette GridPalette(QPalette palette) {
    palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::AlternateBase, QColor(0xf4, 0xf7, 0xfc));
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    palette.setColor(QPalette::Highlight, QColor(0xc5, 0xd9, 0xf1));
    palette.setColor(QPalette::HighlightedText, QColor(0x00, 0x00, 0x00));
    return palette;
}

} // namespace

CSymbolGridCtrl::CSymbolGridCtrl(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new SymbolCellDelegate(this));
    setPalette(GridPalette(palette()));
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The context menu is built by whoever answers customContextMenuRequested.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Every row has the same height, which keeps scrolling through many rows cheap.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CSymbolGridCtrl::OnHeaderClicked);
}

// Members are destroyed after this body, so the view drops the model here while m_model still
// exists.
CSymbolGridCtrl::~CSymbolGridCtrl() {
    // The view lets go of the model before the model goes.
    setModel(nullptr);
}

void CSymbolGridCtrl::SetTable(CProjectManager& project, CSymbolTable& table) {
    auto model = std::make_unique<SymbolTableModel>(project, table);
    // The new model is attached before it replaces m_model, so the old one is destroyed only after
    // the view has left it.
    setModel(model.get());
    m_model = std::move(model);
    for (int column = 0; column < SymbolTableModel::ColumnCount; ++column)
        setColumnWidth(column, kColumnWidths[column]);
}

CSymbolNode* CSymbolGridCtrl::InsertRowAt(std::unique_ptr<CSymbolNode> node, int index) {
    return m_model ? m_model->InsertRowAt(std::move(node), index) : nullptr;
}

CSymbolNode* CSymbolGridCtrl::InsertRowAfterAt(std::unique_ptr<CSymbolNode> node, int index) {
    return m_model ? m_model->InsertRowAfterAt(std::move(node), index) : nullptr;
}

void CSymbolGridCtrl::InsertEmptyRows(int count) {
    if (!m_model)
        return;
    // Without a selection, rows go to the end even if a current index remains.
    const bool hasRow = selectionModel()->hasSelection() && currentIndex().isValid();
    m_model->InsertEmptyRows(hasRow ? currentIndex().row() : m_model->rowCount(), count);
}

QList<int> CSymbolGridCtrl::SelectedRows() const {
    QList<int> rows;
    if (!m_model)
        return rows;
    // A row with cells in several ranges appears more than once, hence the sort and unique below:
    // cells (2,0) and (2,1) give row 2 once.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CSymbolGridCtrl::DeleteSelectedRows() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // The last run of rows, moved up by the rows deleted above it.
    qsizetype runStart = rows.size() - 1;
    // With rows {1, 2, 5, 6, 7}, the last run starts at row 5, at position 2, so place is 5 - 2 =
    // 3. That is where the row below 7 lands after the delete.
    while (runStart > 0 && rows[runStart - 1] == rows[runStart] - 1)
        --runStart;
    const int place = rows[runStart] - int(runStart);
    m_model->DeleteRows(rows);
    // An emptied table gives -1, and SelectRow then only clears the selection.
    SelectRow(std::min(place, m_model->rowCount() - 1));
}

void CSymbolGridCtrl::SelectRow(int row) {
    clearSelection();
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index);
}

// Any open editor is committed first, so its value moves with its row. The direction is kept so
// that a header click flips it, and the first click sorts ascending.
void CSymbolGridCtrl::Sort(int column, bool ascending) {
    if (!m_model || column != SymbolTableModel::AddressColumn)
        return;
    EndEditItem();
    clearSelection();
    m_sortAscending = ascending;
    m_model->SortByAddress(ascending);
    horizontalHeader()->setSortIndicatorShown(false);
}

void CSymbolGridCtrl::OnHeaderClicked(int section) {
    if (section == SymbolTableModel::AddressColumn)
        Sort(section, !m_sortAscending);
}

void CSymbolGridCtrl::EndEditItem() {
    OpenCellEditors::Commit(*this);
}
