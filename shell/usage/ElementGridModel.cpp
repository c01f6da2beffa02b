/*
 * Answers the grid's queries from one ElementGridLayout and two sets fixed at the last Reset;
 * nothing is stored per cell.
 */
#include "shell/usage/ElementGridModel.h"

void ElementGridModel::Reset(const ElementGridLayout& layout, QSet<int32_t> used, QSet<QString> symbolAddresses) {
    // The reset brackets drop the views' indexes, so the grid asks for every cell again.
    beginResetModel();
    m_layout = layout;
    m_used = std::move(used);
    m_symbolAddresses = std::move(symbolAddresses);
    endResetModel();
}

int ElementGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_layout.RowCount();
}

int ElementGridModel::columnCount(const QModelIndex& parent) const {
    // No rows means no columns either, so an empty layout shows no "+n" headings.
    return parent.isValid() || m_layout.RowCount() == 0 ? 0 : m_layout.ColumnCount();
}

QVariant ElementGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(m_layout.RowHeader(index.row())) : QVariant();
    const std::optional<int32_t> element = m_layout.ElementAt(index.row(), index.column());
    if (!element)
        return {};
    switch (role) {
    case kElementRole:
        return *element;
    case kStateRole:
        // Used wins over named: an element that is both used and named by a symbol shows red.
        if (m_used.contains(*element))
            return Used;
        // Symbols are matched by address text in the type's notation, so octal element 8 is looked
        // up as the prefix followed by 10.
        return m_symbolAddresses.contains(m_layout.AddressText(*element)) ? NamedOnly : Unused;
    default:
        return {};
    }
}

QVariant ElementGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_layout.ColumnHeader(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ElementGridModel::flags(const QModelIndex& index) const {
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return m_layout.ElementAt(index.row(), index.column()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
