/*
 * Keeps a property tree in step with its CBCGPPropList: while an item is in a list, each change
 * that alters rows is reported to m_list, and insertions and removals are wrapped in Begin and End
 * calls around the change to m_subItems.
 */
#include "platform/widgets/CBCGPProp.h"

#include "platform/widgets/CBCGPPropList.h"

CBCGPProp::CBCGPProp(const QString& groupName, uint32_t data) : m_isGroup(true), m_name(groupName), m_data(data) {}

CBCGPProp::CBCGPProp(const QString& name, const QString& value, const QString& description, uint32_t data)
    : m_isGroup(false), m_name(name), m_value(value), m_originalValue(value), m_description(description), m_data(data) {
}

CBCGPProp::~CBCGPProp() = default;

void CBCGPProp::SetValue(const QString& value) {
    if (value == m_value)
        return;
    m_value = value;
    if (m_list)
        m_list->ItemChanged(*this);
}

CBCGPProp& CBCGPProp::AddSubItem(std::unique_ptr<CBCGPProp> item) {
    // The reference is taken before the pointer is moved into m_subItems, which empties item.
    CBCGPProp& added = *item;
    if (m_list)
        m_list->BeginInsert(this, GetSubItemsCount());
    // The owner is set on the whole new subtree before it is stored, so its rows report to the
    // list from then on.
    added.SetOwner(m_list, this);
    m_subItems.push_back(std::move(item));
    if (m_list)
        m_list->EndInsert(added);
    return added;
}

CBCGPProp* CBCGPProp::GetSubItem(int index) const {
    return index >= 0 && index < GetSubItemsCount() ? m_subItems[static_cast<std::size_t>(index)].get() : nullptr;
}

int CBCGPProp::IndexOf(const CBCGPProp* item) const {
    for (std::size_t i = 0; i < m_subItems.size(); ++i) {
        if (m_subItems[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

bool CBCGPProp::RemoveSubItem(CBCGPProp* item) {
    const int row = IndexOf(item);
    if (row < 0)
        return false;
    if (m_list)
        m_list->BeginRemove(this, row);
    // Holding the pointer until return deletes the item only after EndRemove, once the model no
    // longer lists its row.
    const std::unique_ptr<CBCGPProp> removed = std::move(m_subItems[static_cast<std::size_t>(row)]);
    m_subItems.erase(m_subItems.begin() + row);
    if (m_list)
        m_list->EndRemove();
    return true;
}

void CBCGPProp::Expand(bool expand) {
    if (m_expanded == expand)
        return;
    m_expanded = expand;
    if (m_list)
        m_list->ItemExpanded(*this);
}

void CBCGPProp::SetOwner(CBCGPPropList* list, CBCGPProp* parent) {
    m_list = list;
    m_parent = parent;
    for (const auto& item : m_subItems)
        item->SetOwner(list, this);
}
