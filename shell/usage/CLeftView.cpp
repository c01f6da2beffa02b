/*
 * Shows one address type's elements in a CVirtualGridCtrl over an ElementGridModel that it owns
 * and resets, and turns clicks and located elements into ElementChosen. SelectAddrType must run
 * before LocateElement can find anything, because LocateElement reads the cell and the prefix from
 * the layout that the last SelectAddrType put into the model.
 */
#include "shell/usage/CLeftView.h"

#include "ladder/CAddrIndexTableCollection.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CAddrType.h"
#include "shell/usage/CVirtualGridCtrl.h"
#include "shell/usage/TemplatePane.h"

namespace {
constexpr int kTemplateId = 226;
constexpr char kFrameControl[] = "c1287";
} // namespace

CLeftView::CLeftView(ResourceLibrary& resources, RegistryKey* registry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CLeftView"));
    m_grid = new CVirtualGridCtrl(m_model, registry, this);
    PlaceOnTemplate(*this, resources, kTemplateId, QLatin1String(kFrameControl), *m_grid);
    // The element role is empty on row headers and on blank cells, so clicks there report nothing.
    connect(m_grid, &CVirtualGridCtrl::CellClicked, this, [this](const QModelIndex& index) {
        const QVariant element = index.data(ElementGridModel::kElementRole);
        if (element.isValid())
            emit ElementChosen(element.toInt());
    });
}

void CLeftView::SelectAddrType(const CAddrType* type, const CAddrIndexTableCollection* index,
                               QSet<QString> symbolAddresses) {
    if (type == nullptr)
        return;
    QSet<int32_t> used;
    // With no index, or no table for the prefix, the set stays empty, so every cell shows as
    // unused or named-only.
    if (const CAddrIndexTable* table = index ? index->FindTable(type->Prefix) : nullptr)
        for (const CAddrIndexNode& node : table->GetNodes())
            used.insert(node.GetNumber());
    m_model.Reset(ElementGridLayout(*type), std::move(used), std::move(symbolAddresses));
    m_grid->LayOutColumns();
}

void CLeftView::LocateElement(const CAddrType* type, int32_t element) {
    if (type == nullptr)
        return;
    // The selection is cleared first so that a failed locate leaves no earlier cell selected.
    m_grid->clearSelection();
    const std::optional<std::pair<int, int>> cell = m_model.Layout().CellOf(element);
    if (!cell || type->Prefix != m_model.Layout().Prefix()) {
        emit ElementChosen(std::nullopt);
        return;
    }
    const QModelIndex index = m_model.index(cell->first, cell->second);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
    emit ElementChosen(element);
}

std::optional<int32_t> CLeftView::SelectedElement() const {
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    // The grid selects single items, so the first selected index is the only one.
    const QVariant element = selected.first().data(ElementGridModel::kElementRole);
    return element.isValid() ? std::optional<int32_t>(element.toInt()) : std::nullopt;
}
