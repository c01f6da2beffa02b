#pragma once
#include "shell/usage/ElementGridLayout.h"

#include <QAbstractTableModel>
#include <QSet>

// The cells of the element-usage grid for one address type, asked for as the view shows them: the row headers
// in column 0 and, in the data cells, each element's state from the used elements and the symbol tables'
// addresses handed over at the last refresh (copies: the index they come from is rebuilt and emptied under
// the grid). Cells past the last element are blank and inert.
class ElementGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum State { Unused = 0, NamedOnly = 1, Used = 2 };
    // A data cell's State.
    static constexpr int kStateRole = Qt::UserRole;
    // A data cell's element number.
    static constexpr int kElementRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // A new type or a rebuilt index: the layout of the type (none: an empty grid), the numbers of its used
    // elements and every address that a symbol names.
    void Reset(const ElementGridLayout& layout, QSet<int32_t> used, QSet<QString> symbolAddresses);
    const ElementGridLayout& Layout() const { return m_layout; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ElementGridLayout m_layout;
    QSet<int32_t> m_used;
    QSet<QString> m_symbolAddresses;
};
