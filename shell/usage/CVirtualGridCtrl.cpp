/*
 * Draws and drives the element grid. CVirtualGridCtrl is a QTableView over an ElementGridModel,
 * and CMyBCGGridItem paints each cell from the model's state role. LayOutColumns must be called
 * after each model reset, since it reads the new column count and row headers to size the columns.
 * Mouse presses go through AcceptsPress, which swallows those on column 0 and on cells the model
 * does not flag selectable. Only element cells therefore change the selection and raise
 * CellClicked.
 */
#include "shell/usage/CVirtualGridCtrl.h"

#include "platform/RegistryKey.h"
#include "shell/usage/ElementGridModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

const QString kLayoutSection = QStringLiteral("VirtualGrid");
const QString kHeaderEntry = QStringLiteral("Header");

// Any state other than the two named ones, Used included, is drawn red.
QColor StateColour(int state) {
    switch (state) {
    case ElementGridModel::Unused:
        return QColor(0, 255, 0);
    case ElementGridModel::NamedOnly:
        return QColor(255, 255, 0);
    default:
        return QColor(255, 0, 0);
    }
}

} // namespace

void CMyBCGGridItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() == 0) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(kTextLeft, kTextTop, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }
    const QVariant state = index.data(ElementGridModel::kStateRole);
    // Blank cells past the last element have no state and stay unpainted.
    if (!state.isValid())
        return;
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    painter->fillRect(cell, StateColour(state.toInt()));
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

QSize CMyBCGGridItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != 0)
        return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // For example, a header text 40 pixels across gives a hint 42 wide and the font height plus 4
    // high.
    return {kTextLeft + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()), kTextTop + metrics.height()};
}

CVirtualGridCtrl::CVirtualGridCtrl(ElementGridModel& model, RegistryKey* registry, QWidget* parent)
    : QTableView(parent), m_registry(registry) {
    setObjectName(QStringLiteral("VirtualGrid"));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: white; }"));
    setModel(&model);
    setItemDelegate(new CMyBCGGridItem(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize() + 4);
    horizontalHeader()->setMinimumSectionSize(kCellWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSortIndicatorShown(false);
}

CVirtualGridCtrl::~CVirtualGridCtrl() {
    if (m_registry != nullptr)
        m_registry->WriteBinary(kLayoutSection, kHeaderEntry, horizontalHeader()->saveState());
}

void CVirtualGridCtrl::LayOutColumns() {
    const int columns = model()->columnCount();
    for (int column = 1; column < columns; ++column)
        setColumnWidth(column, kCellWidth);
    // An empty layout reports no columns, so column 0 is sized only when a grid exists.
    if (columns > 0)
        setColumnWidth(0, HeaderColumnWidth());
}

int CVirtualGridCtrl::HeaderColumnWidth() const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.font = font();
    // A cell is drawn inside the column less its grid line.
    const int gridLine = showGrid() ? 1 : 0;
    // The width starts from 35 and widens to fit the widest row header: a header whose size hint
    // is 42 wide needs 43 when the grid lines are shown.
    int width = kHeaderColumnWidth;
    for (int row = 0; row < model()->rowCount(); ++row)
        width = std::max(width, itemDelegate()->sizeHint(option, model()->index(row, 0)).width() + gridLine);
    return width;
}

bool CVirtualGridCtrl::AcceptsPress(QMouseEvent* event) const {
    const QModelIndex index = indexAt(event->position().toPoint());
    // This relies on the model's flags: column 0 is enabled but not selectable, and blank cells
    // have no flags, so only element cells pass.
    if (index.isValid() && index.column() != 0 && (index.flags() & Qt::ItemIsSelectable))
        return true;
    // Accepting the press keeps it from going on to the parent widget, and skipping the base
    // handler leaves the selection as it was.
    event->accept();
    return false;
}

void CVirtualGridCtrl::ReportClick(QMouseEvent* event) {
    // Only the left button reports a click; other buttons may still move the selection through the
    // base handler.
    if (event->button() == Qt::LeftButton)
        emit CellClicked(indexAt(event->position().toPoint()));
}

void CVirtualGridCtrl::mousePressEvent(QMouseEvent* event) {
    if (!AcceptsPress(event))
        return;
    // The base handler runs first, so the clicked cell is already current and selected when
    // CellClicked is emitted and SelectedElement is asked.
    QTableView::mousePressEvent(event);
    ReportClick(event);
}

void CVirtualGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!AcceptsPress(event))
        return;
    QTableView::mouseDoubleClickEvent(event);
    ReportClick(event);
}
