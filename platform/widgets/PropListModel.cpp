/*
 * Maps a property list's rows onto a two-column tree model in which each index carries its
 * CBCGPProp pointer as internal pointer. An index's row is the prop's position in its parent or in
 * the list, and parent() rebuilds the parent's index from the prop's own parent link. The list
 * drives structure changes through the Begin/End pairs, each covering one row and called around
 * the change in that order. Reads and edits go straight to the prop, and an accepted edit is
 * passed on to the list through OnPropertyChanged.
 */
#include "platform/widgets/PropListModel.h"

#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/CBCGPPropList.h"

#include <QFont>
#include <QPalette>

namespace {
constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;
} // namespace

PropListModel::PropListModel(CBCGPPropList& list) : QAbstractItemModel(&list), m_list(list) {}

void PropListModel::SetHeaderTitles(const QString& name, const QString& value) {
    m_nameTitle = name;
    m_valueTitle = value;
    // Both sections are announced, since each title may have changed.
    emit headerDataChanged(Qt::Horizontal, kNameColumn, kValueColumn);
}

CBCGPProp* PropListModel::PropAt(const QModelIndex& index) {
    // An invalid index, the root, gives null, which the other methods treat as the top level.
    return index.isValid() ? static_cast<CBCGPProp*>(index.internalPointer()) : nullptr;
}

int PropListModel::RowOf(const CBCGPProp* prop) const {
    // Top-level rows are found in the list and sub items in their parent; a prop found in neither
    // gives a negative row and so an invalid index below.
    return prop->GetParent() ? prop->GetParent()->IndexOf(prop) : m_list.IndexOf(prop);
}

QModelIndex PropListModel::IndexOf(const CBCGPProp* prop, int column) const {
    // A null prop gives the root index, which is how ParentIndex and parent() express the top
    // level.
    if (!prop)
        return {};
    const int row = RowOf(prop);
    return row < 0 ? QModelIndex() : createIndex(row, column, const_cast<CBCGPProp*>(prop));
}

QModelIndex PropListModel::ParentIndex(CBCGPProp* parent) const {
    return IndexOf(parent);
}

void PropListModel::ItemChanged(CBCGPProp& prop) {
    // The range spans both columns, so the name's font and the value are both refreshed.
    emit dataChanged(IndexOf(&prop, kNameColumn), IndexOf(&prop, kValueColumn));
}

void PropListModel::BeginInsert(CBCGPProp* parent, int row) {
    // One row per call; the row is the position the new prop will take under that parent.
    beginInsertRows(ParentIndex(parent), row, row);
}

void PropListModel::BeginRemove(CBCGPProp* parent, int row) {
    beginRemoveRows(ParentIndex(parent), row, row);
}

void PropListModel::LooksChanged() {
    // Every row may change its font or shading; the rows themselves stay.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QModelIndex PropListModel::index(int row, int column, const QModelIndex& parent) const {
    // Only name cells have children, matching rowCount, so a request under a value cell gives
    // nothing.
    if (column < kNameColumn || column > kValueColumn || (parent.isValid() && parent.column() != kNameColumn))
        return {};
    const CBCGPProp* parentProp = PropAt(parent);
    CBCGPProp* prop = parentProp ? parentProp->GetSubItem(row) : m_list.GetProperty(row);
    // A row with no prop gives an invalid index.
    return prop ? createIndex(row, column, prop) : QModelIndex();
}

QModelIndex PropListModel::parent(const QModelIndex& child) const {
    const CBCGPProp* prop = PropAt(child);
    return prop ? IndexOf(prop->GetParent()) : QModelIndex();
}

int PropListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return m_list.GetPropertyCount();
    // Value cells report no children, so the tree expands through column 0 only.
    return parent.column() == kNameColumn ? PropAt(parent)->GetSubItemsCount() : 0;
}

int PropListModel::columnCount(const QModelIndex&) const {
    return 2;
}

QVariant PropListModel::data(const QModelIndex& index, int role) const {
    const CBCGPProp* prop = PropAt(index);
    if (!prop)
        return {};
    const bool value = index.column() == kValueColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (value)
            return prop->IsGroup() ? QString() : prop->GetValue();
        return prop->GetName();
    case Qt::FontRole: {
        // Group rows are bold under the list's look flag; other rows are bold only in the value
        // cell, when modified marking is on and the prop is modified. A modified leaf with marking
        // on thus shows a plain name and a bold value.
        const bool bold = prop->IsGroup() ? m_list.IsVSDotNetLook()
                                          : value && m_list.IsMarkModifiedProperties() && prop->IsModified();
        if (!bold)
            return {};
        QFont font = m_list.font();
        font.setBold(true);
        return font;
    }
    case Qt::BackgroundRole:
        // Group rows are shaded with the palette's button brush under that same look.
        if (prop->IsGroup() && m_list.IsVSDotNetLook())
            return m_list.palette().brush(QPalette::Button);
        return {};
    default:
        return {};
    }
}

bool PropListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    CBCGPProp* prop = PropAt(index);
    // Only the EditRole of a value cell of an in-place-editable row is accepted.
    if (!prop || role != Qt::EditRole || index.column() != kValueColumn || !prop->IsInPlaceEditable())
        return false;
    const QString text = value.toString();
    // Unchanged text reports success without calling OnPropertyChanged, so pressing Enter on an
    // unchanged value raises no change.
    if (text == prop->GetValue())
        return true;
    prop->SetValue(text);
    // The list hears of the change only after the prop holds the new value.
    m_list.OnPropertyChanged(prop);
    return true;
}

Qt::ItemFlags PropListModel::flags(const QModelIndex& index) const {
    const CBCGPProp* prop = PropAt(index);
    if (!prop)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same condition as setData, so the view never opens an editor whose value setData would
    // refuse.
    if (index.column() == kValueColumn && prop->IsInPlaceEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PropListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Any section other than the name column gets the value title.
    return section == kNameColumn ? m_nameTitle : m_valueTitle;
}
