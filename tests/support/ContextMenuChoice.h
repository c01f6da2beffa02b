#pragma once
#include "tests/support/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// An entry of a popup menu as the user sees it.
struct PopupEntry {
    unsigned id;
    QString text;
    bool enabled;
    bool checked;
    bool operator==(const PopupEntry&) const = default;
};
inline void PrintTo(const PopupEntry& entry, std::ostream* out) {
    *out << entry.id << ' ' << entry.text.toStdString() << (entry.enabled ? "" : " (disabled)")
         << (entry.checked ? " (checked)" : "");
}

// A popup menu brought up by a right click, and an entry of it clicked as a user clicks it.
namespace ContextMenuChoice {

// Sends a context-menu request to the widget at `pos`, as the window system follows a right click, and clicks
// the entry `pick` takes in the popup that comes up when it is enabled (else the popup is closed); the popup's
// entries.
inline QList<PopupEntry> Choose(QWidget& widget, const QPoint& pos, const std::function<bool(const QAction&)>& pick) {
    QList<PopupEntry> entries;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr || !popup->isVisible())
            return;
        watcher.stop();
        QAction* chosen = nullptr;
        for (QAction* action : popup->actions()) {
            entries.append({action->data().toUInt(), action->text(), action->isEnabled(), action->isChecked()});
            if (pick(*action) && action->isEnabled())
                chosen = action;
        }
        if (chosen != nullptr)
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
        else
            popup->close();
    });
    watcher.start();
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &request);
    // A menu shown without waiting for the choice is chosen from once the event loop runs.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !watcher.isActive(); })) << "no menu came up";
    return entries;
}

// The same, clicking the entry of the command.
inline QList<PopupEntry> Choose(QWidget& widget, const QPoint& pos, unsigned commandId) {
    return Choose(widget, pos, [commandId](const QAction& action) { return action.data().toUInt() == commandId; });
}

// The document window's tab right-clicked, and the command chosen in its menu.
inline QList<PopupEntry> ChooseInTabMenu(QMdiSubWindow& document, unsigned commandId) {
    QMdiArea& group = *document.mdiArea();
    QTabBar& tabs = *group.findChild<QTabBar*>();
    return Choose(tabs, tabs.tabRect(int(group.subWindowList().indexOf(&document))).center(), commandId);
}

} // namespace ContextMenuChoice
