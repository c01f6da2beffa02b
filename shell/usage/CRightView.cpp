/*
 * Lists the uses of one element in a QTableWidget, one row per CLocateInfoNode, and keeps a copy
 * of each place in m_places in row order. Each row's first cell holds its place's index under
 * kPlaceRole. A double click on any cell of the row reads that index to emit PlaceActivated with
 * the stored place. Clear and ShowElementUses empty the rows and the places together, so row and
 * place indexes stay in step.
 */
#include "shell/usage/CRightView.h"

#include "ladder/CAddrIndexNode.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/CTextBox.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CLadderNodeType.h"
#include "shell/usage/TemplatePane.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int kTemplateId = 225;
constexpr char kFrameControl[] = "c1288";
constexpr int kPlaceRole = Qt::UserRole;

// The columns: heading string and width.
constexpr struct {
    int textId;
    // There is one table column per entry, in this order; the constructor sizes the table from
    // this array.
    int width;
} kColumns[] = {{680, 50}, {681, 100}, {678, 70}, {573, 70}, {682, 70}};

} // namespace

CRightView::CRightView(ResourceLibrary& resources, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CRightView"));
    m_grid = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    PlaceOnTemplate(*this, resources, kTemplateId, QLatin1String(kFrameControl), *m_grid);
    QStringList headings;
    for (const auto& column : kColumns)
        headings << resources.LoadString(column.textId);
    m_grid->setHorizontalHeaderLabels(headings);
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnWidth(column, kColumns[column].width);
    m_grid->verticalHeader()->hide();
    m_grid->setSortingEnabled(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        // The index is stored only on column 0, so the row's first item is read whichever cell was
        // hit, and the index is checked against m_places before use.
        const QVariant row = m_grid->item(item->row(), 0)->data(kPlaceRole);
        if (row.isValid() && row.toULongLong() < m_places.size())
            emit PlaceActivated(m_places[row.toULongLong()]);
    });
}

void CRightView::Clear() {
    m_grid->setRowCount(0);
    m_places.clear();
}

void CRightView::ShowElementUses(const CAddrIndexNode* uses, const CLadderNodeTypeTable& nodeTypes) {
    Clear();
    if (uses == nullptr)
        return;
    for (const CLocateInfoNode& place : uses->GetLocations()) {
        // A place without a node gets an empty instruction name; each other missing pointer
        // likewise leaves its own cell empty.
        const CLadderNodeType* type = place.Node ? nodeTypes.FindLadderNodeType(place.Node->GetNodeTypeId()) : nullptr;
        const QString cells[] = {
            QString::number(m_places.size() + 1),
            place.Operand ? place.Operand->GetText() : QString(),
            place.Unit ? place.Unit->GetName() : QString(),
            place.Network ? place.Network->GetNumberLabel().GetText() : QString(),
            type ? type->Name : QString(),
        };
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        for (int column = 0; column < m_grid->columnCount(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells[column]));
        // This is set before push_back, so the stored index equals the place's position: the first
        // row stores 0 and shows 1.
        m_grid->item(row, 0)->setData(kPlaceRole, QVariant::fromValue<qulonglong>(m_places.size()));
        m_places.push_back(place);
    }
}
