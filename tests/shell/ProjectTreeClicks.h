#pragma once
#include "shell/CProjectTreeCtrl.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

// Finds items of the project tree and clicks them with real mouse events, as a user does.
namespace ProjectTreeClicks {

// The first item of that kind in the tree, depth first.
inline QTreeWidgetItem* Find(CProjectTreeCtrl& tree, CProjectTreeCtrl::ItemKind kind, const QString& text = {}) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (CProjectTreeCtrl::KindOf(**it) == kind && (text.isEmpty() || (*it)->text(0) == text))
            return *it;
    return nullptr;
}

// A point on the item's label, with the item scrolled into view.
inline QPoint LabelPoint(CProjectTreeCtrl& tree, QTreeWidgetItem* item) {
    tree.scrollToItem(item);
    const QRect row = tree.visualItemRect(item);
    return QPoint(row.left() + 12, row.center().y());
}

inline void Click(CProjectTreeCtrl& tree, QTreeWidgetItem* item) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, LabelPoint(tree, item));
}

inline void DoubleClick(CProjectTreeCtrl& tree, QTreeWidgetItem* item) {
    Click(tree, item);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, LabelPoint(tree, item));
}

} // namespace ProjectTreeClicks
