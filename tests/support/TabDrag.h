#pragma once
#include "platform/widgets/CBCGPTabWnd.h"
#include "platform/widgets/DetachedTabWindow.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

// Tabs of a detachable tab window dragged with the mouse as a user drags them: pressed, moved in steps and
// released.
namespace TabDrag {

// Presses the left button on `bar` at `from`, moves to `to` (both in the bar's coordinates as it stands at the
// press) and releases there. Moves go to the bar, which holds the mouse while the button is down; a bar that
// moves with the mouse is followed.
inline void Drag(QTabBar& bar, const QPoint& from, const QPoint& to) {
    const QPoint globalTo = bar.mapToGlobal(to);
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint globalFrom = bar.mapToGlobal(from);
        QTest::mouseMove(&bar, bar.mapFromGlobal(globalFrom + (globalTo - globalFrom) * step / kSteps));
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.mapFromGlobal(globalTo));
}

// Drags the tab at `index` off the strip, `offset` away from its centre; returns its floating window, null when
// none came up.
inline QWidget* DragOff(CBCGPTabWnd& tabs, int index, const QPoint& offset = QPoint(40, -120)) {
    QWidget* page = tabs.widget(index);
    QTabBar& bar = *tabs.tabBar();
    const QPoint centre = bar.tabRect(index).center();
    Drag(bar, centre, centre + offset);
    return tabs.FloatingWindow(page);
}

// Drags the tab of a floating window onto the strip of the tab window it came from.
inline void DragOnto(QWidget& floating, CBCGPTabWnd& tabs) {
    QTabBar& bar = *qobject_cast<DetachedTabWindow*>(&floating)->TabBar();
    // The strip's middle; an empty strip lies along the bottom edge of tabs at the bottom.
    const QPoint strip = tabs.tabBar()->count() > 0
                             ? tabs.tabBar()->mapToGlobal(tabs.tabBar()->rect().center())
                             : tabs.mapToGlobal(QPoint(tabs.width() / 2, tabs.height() - bar.height() / 2));
    Drag(bar, bar.tabRect(0).center(), bar.mapFromGlobal(strip));
}

// What the window manager does when the user clicks into a window: raises and activates it.
inline bool BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
    return ProcessEventsUntil([&] { return QApplication::activeWindow() == &window; });
}

} // namespace TabDrag
