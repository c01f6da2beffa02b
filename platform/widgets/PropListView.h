#pragma once
#include <QTreeView>

class CBCGPPropList;

// The tree view inside a property list: a click on a value opens its editor at once, a click on a row's button
// runs it, and a double click goes to the row before it opens or closes a group.
class PropListView : public QTreeView {
public:
    explicit PropListView(CBCGPPropList& list);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // The name column takes half the width.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row whose button lies under the point, or null.
    class CBCGPProp* ButtonAt(const QPoint& point) const;

    CBCGPPropList& m_list;
};
