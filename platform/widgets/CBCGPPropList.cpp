/*
 * Hosts a tree view over a PropListModel of the CBCGPProp rows, with a description area below for
 * the current row's name and description. Rows report through ItemChanged, BeginInsert/EndInsert,
 * BeginRemove/EndRemove and ItemExpanded, which pass the change to the model and then bring the
 * view into line; only OnPropertyChanged, reached for instance from ClickButton, emits
 * propertyChanged to the owner. Each insertion is applied to the view after the model has it,
 * because a row has no index until then.
 */
#include "platform/widgets/CBCGPPropList.h"

#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/PropListDelegate.h"
#include "platform/widgets/PropListModel.h"
#include "platform/widgets/PropListView.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kDescriptionLines = 3;
} // namespace

CBCGPPropList::CBCGPPropList(QWidget* parent)
    : QWidget(parent), m_model(new PropListModel(*this)), m_view(new PropListView(*this)),
      m_descriptionArea(new QWidget(this)), m_descriptionName(new QLabel(m_descriptionArea)),
      m_descriptionText(new QLabel(m_descriptionArea)) {
    m_view->setModel(m_model);
    // The header stays hidden until EnableHeaderCtrl shows it.
    m_view->header()->hide();

    m_descriptionArea->setObjectName(QStringLiteral("descriptionArea"));
    m_descriptionName->setObjectName(QStringLiteral("descriptionName"));
    m_descriptionText->setObjectName(QStringLiteral("descriptionText"));
    QFont bold = m_descriptionName->font();
    bold.setBold(true);
    m_descriptionName->setFont(bold);
    m_descriptionText->setWordWrap(true);
    m_descriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* descriptionLayout = new QVBoxLayout(m_descriptionArea);
    descriptionLayout->addWidget(m_descriptionName);
    descriptionLayout->addWidget(m_descriptionText, 1);
    // One line for the bold name and kDescriptionLines for the text, plus the top margin counted
    // twice for top and bottom: with a line spacing of 16 and a margin of 9, 16 × 4 + 18 = 82
    // pixels.
    m_descriptionArea->setFixedHeight(fontMetrics().lineSpacing() * (kDescriptionLines + 1) +
                                      descriptionLayout->contentsMargins().top() * 2);
    m_descriptionArea->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_descriptionArea);
}

CBCGPPropList::~CBCGPPropList() {
    // The view must not ask the model about rows that are going.
    m_view->setModel(nullptr);
}

void CBCGPPropList::EnableHeaderCtrl(bool enable, const QString& nameTitle, const QString& valueTitle) {
    // The titles are set even when the header is being hidden.
    m_model->SetHeaderTitles(nameTitle, valueTitle);
    m_view->header()->setVisible(enable);
}

void CBCGPPropList::EnableDescriptionArea(bool enable) {
    m_descriptionArea->setVisible(enable);
}

void CBCGPPropList::SetVSDotNetLook(bool set) {
    m_dotNetLook = set;
    m_model->LooksChanged();
}

void CBCGPPropList::MarkModifiedProperties(bool mark) {
    m_markModified = mark;
    m_model->LooksChanged();
}

CBCGPProp& CBCGPPropList::AddProperty(std::unique_ptr<CBCGPProp> prop) {
    CBCGPProp& added = *prop;
    // A top-level row is appended: no parent, and the current count as its row.
    m_model->BeginInsert(nullptr, GetPropertyCount());
    added.SetOwner(this, nullptr);
    m_props.push_back(std::move(prop));
    m_model->EndInsert();
    // The new subtree gets its spanning and expansion in the view; m_expanded starts true, so new
    // rows come open.
    ApplyViewState(added);
    return added;
}

void CBCGPPropList::RemoveAll() {
    m_model->BeginReset();
    // Rows leave the list before they go, so their destruction reports nothing.
    std::vector<std::unique_ptr<CBCGPProp>> removed = std::move(m_props);
    m_props.clear();
    m_model->EndReset();
    // The current row has gone with the others, so the description area is emptied.
    ShowDescription(nullptr);
}

CBCGPProp* CBCGPPropList::GetProperty(int index) const {
    return index >= 0 && index < GetPropertyCount() ? m_props[static_cast<std::size_t>(index)].get() : nullptr;
}

int CBCGPPropList::IndexOf(const CBCGPProp* prop) const {
    for (std::size_t i = 0; i < m_props.size(); ++i) {
        if (m_props[i].get() == prop)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

CBCGPProp* FindByData(CBCGPProp& prop, uint32_t data) {
    // Depth first, each item before its sub-items, and the first match wins; items built without a
    // data value carry 0, so a search for 0 returns the first of those.
    if (prop.GetData() == data)
        return &prop;
    for (int i = 0; i < prop.GetSubItemsCount(); ++i) {
        if (CBCGPProp* found = FindByData(*prop.GetSubItem(i), data))
            return found;
    }
    return nullptr;
}

void ExpandTree(CBCGPProp& prop, bool expand) {
    // Value items without sub-items are left as they are.
    if (prop.IsGroup() || prop.GetSubItemsCount() > 0)
        prop.Expand(expand);
    for (int i = 0; i < prop.GetSubItemsCount(); ++i)
        ExpandTree(*prop.GetSubItem(i), expand);
}

} // namespace

CBCGPProp* CBCGPPropList::FindItemByData(uint32_t data, bool searchSubItems) const {
    for (const auto& prop : m_props) {
        // Without searchSubItems only the top-level rows are compared.
        CBCGPProp* found = searchSubItems ? FindByData(*prop, data) : prop->GetData() == data ? prop.get() : nullptr;
        if (found)
            return found;
    }
    return nullptr;
}

void CBCGPPropList::ExpandAll(bool expand) {
    for (const auto& prop : m_props)
        ExpandTree(*prop, expand);
}

QRect CBCGPPropList::GetItemRect(const CBCGPProp& prop, int column) const {
    return m_view->visualRect(m_model->IndexOf(&prop, column));
}

QRect CBCGPPropList::GetButtonRect(const CBCGPProp& prop) const {
    const QRect cell = GetItemRect(prop, 1);
    // Column 1 is the value cell; a row without a button, or one the view gives no valid
    // rectangle, yields an empty rectangle.
    return prop.HasButton() && cell.isValid() ? PropListDelegate::ButtonRect(cell) : QRect();
}

QWidget* CBCGPPropList::Viewport() const {
    return m_view->viewport();
}

CBCGPProp* CBCGPPropList::GetCurSel() const {
    return PropListModel::PropAt(m_view->currentIndex());
}

void CBCGPPropList::SetCurSel(CBCGPProp* prop) {
    m_view->setCurrentIndex(m_model->IndexOf(prop));
}

void CBCGPPropList::OnPropertyChanged(CBCGPProp* prop) {
    emit propertyChanged(prop);
}

void CBCGPPropList::ItemChanged(CBCGPProp& prop) {
    m_model->ItemChanged(prop);
    if (&prop == GetCurSel())
        ShowDescription(&prop);
}

void CBCGPPropList::BeginInsert(CBCGPProp* parent, int row) {
    m_model->BeginInsert(parent, row);
}

void CBCGPPropList::EndInsert(CBCGPProp& inserted) {
    m_model->EndInsert();
    ApplyViewState(inserted);
}

void CBCGPPropList::BeginRemove(CBCGPProp* parent, int row) {
    m_model->BeginRemove(parent, row);
}

void CBCGPPropList::EndRemove() {
    m_model->EndRemove();
}

void CBCGPPropList::ItemExpanded(CBCGPProp& prop) {
    m_view->setExpanded(m_model->IndexOf(&prop), prop.IsExpanded());
}

void CBCGPPropList::ClickButton(CBCGPProp& prop) {
    // A value the button changed is reported like one changed in place.
    const QString before = prop.GetValue();
    prop.OnClickButton();
    // A button that leaves the value as it was emits nothing.
    if (prop.GetValue() != before)
        OnPropertyChanged(&prop);
}

void CBCGPPropList::ShowDescription(const CBCGPProp* prop) {
    m_descriptionName->setText(prop ? prop->GetName() : QString());
    m_descriptionText->setText(prop ? prop->GetDescription() : QString());
}

void CBCGPPropList::ApplyViewState(CBCGPProp& prop) {
    const QModelIndex index = m_model->IndexOf(&prop);
    // A group's first column is spanned across the whole row, so its name is not cut off at the
    // value column.
    if (prop.IsGroup())
        m_view->setFirstColumnSpanned(index.row(), index.parent(), true);
    for (int i = 0; i < prop.GetSubItemsCount(); ++i)
        ApplyViewState(*prop.GetSubItem(i));
    // The view takes the item's own expansion flag, after all its children have been set.
    m_view->setExpanded(index, prop.IsExpanded());
}
