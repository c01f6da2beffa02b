/*
 * Drives menus with UserInput's mouse clicks at the screen position of each entry, and runs the
 * event loop until popups show. OpenBarMenu clicks a bar title. ClickIn walks the open popup and
 * goes down into the submenu whose tree holds a match. ClickBarEntry tries each bar menu in turn.
 * Popups are closed before each bar menu opens and after the search, so one attempt leaves nothing
 * open for the next.
 */
#include "tests/support/MenuClicks.h"

#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace MenuClicks {

namespace {

QMenu* OpenPopup() {
    QMenu* popup = nullptr;
    ProcessEventsUntil([&] {
        // After the time limit this returns the last popup seen, which may be null or hidden;
        // OpenBarMenu then checks it against the title's menu.
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup != nullptr && popup->isVisible();
    });
    return popup;
}

bool Contains(const QMenu& menu, const std::function<bool(const QAction&)>& matches) {
    for (QAction* action : menu.actions()) {
        // A submenu entry counts by what it holds, so `matches` is never asked about submenu
        // titles themselves.
        if (action->menu() ? Contains(*action->menu(), matches) : matches(*action))
            return true;
    }
    return false;
}

} // namespace

void CloseAllPopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        // Processing events after each close lets Qt make the parent popup active, so the loop
        // ends once no popup is left.
        QApplication::processEvents();
    }
}

QMenu* OpenBarMenu(QMenuBar& bar, int index) {
    CloseAllPopups();
    QAction* title = bar.actions().value(index);
    if (!title || !title->menu() || !title->isVisible())
        return nullptr;
    UserInput::Click(UserInput::ScreenPoint(bar, bar.actionGeometry(title).center()));
    QMenu* popup = OpenPopup();
    // A popup that is not the title's own menu counts as not opened.
    return popup == title->menu() ? popup : nullptr;
}

bool ClickIn(QMenu& popup, const std::function<bool(const QAction&)>& matches) {
    for (QAction* action : popup.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (action->menu()) {
            // Only the submenu that holds a match is opened; the other branches stay closed.
            if (!Contains(*action->menu(), matches))
                continue;
            UserInput::Click(UserInput::ScreenPoint(popup, popup.actionGeometry(action).center()));
            QMenu* sub = action->menu();
            if (!ProcessEventsUntil([&] { return sub->isVisible(); }))
                return false;
            return ClickIn(*sub, matches);
        }
        if (matches(*action)) {
            // A greyed match ends the whole search with false, without trying later entries.
            if (!action->isEnabled())
                return false;
            UserInput::Click(UserInput::ScreenPoint(popup, popup.actionGeometry(action).center()));
            return true;
        }
    }
    return false;
}

bool ClickBarEntry(QMenuBar& bar, const std::function<bool(const QAction&)>& matches) {
    for (int i = 0; i < bar.actions().size(); ++i) {
        QMenu* popup = OpenBarMenu(bar, i);
        // OpenBarMenu closes earlier popups first, so a menu that had no match does not stay open
        // under the next.
        if (popup && ClickIn(*popup, matches)) {
            CloseAllPopups();
            return true;
        }
    }
    CloseAllPopups();
    return false;
}

bool ChooseInNextPopup(const std::function<void()>& open, const std::function<bool(QMenu&)>& choose) {
    bool chosen = false;
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible())
            return;
        picker.stop();
        chosen = choose(*popup);
        if (!chosen)
            CloseAllPopups();
    });
    // Interval 0 fires on each pass of the event loop, including the nested loop that `open` may
    // run, such as QMenu::exec.
    picker.start(0);
    open();
    // Stops the timer even when no popup ever showed while `open` ran.
    picker.stop();
    return chosen;
}

} // namespace MenuClicks
