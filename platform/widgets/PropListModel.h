#pragma once
#include <QAbstractItemModel>
#include <QString>

class CBCGPProp;
class CBCGPPropList;

// The rows of a property list as an item model for its tree view: column 0 the name, column 1 the value. The
// list tells it of every change to its rows; a value edited in the view is set on its row and reported.
class PropListModel : public QAbstractItemModel {
public:
    explicit PropListModel(CBCGPPropList& list);

    void SetHeaderTitles(const QString& name, const QString& value);

    QModelIndex IndexOf(const CBCGPProp* prop, int column = 0) const;
    static CBCGPProp* PropAt(const QModelIndex& index);

    // The list's notifications.
    void ItemChanged(CBCGPProp& prop);
    void BeginInsert(CBCGPProp* parent, int row);
    void EndInsert() { endInsertRows(); }
    void BeginRemove(CBCGPProp* parent, int row);
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    // Fonts and shading depend on the list's looks.
    void LooksChanged();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int RowOf(const CBCGPProp* prop) const;
    QModelIndex ParentIndex(CBCGPProp* parent) const;

    CBCGPPropList& m_list;
    QString m_nameTitle;
    QString m_valueTitle;
};
