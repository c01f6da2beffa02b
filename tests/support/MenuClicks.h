#pragma once
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// Menus worked with the user's mouse (UserInput): the menu bar's menus opened by a click on their titles, the
// entries of a popup clicked where they show.
namespace MenuClicks {

// The open popups closed, the innermost first.
void CloseAllPopups();
// The `index`-th menu of the bar, opened with a click on its title; null when none came up.
QMenu* OpenBarMenu(QMenuBar& bar, int index);
// Clicks the matching entry of the open popup, going down into the submenu that holds it. False when no entry
// matches or the one that does is greyed.
bool ClickIn(QMenu& popup, const std::function<bool(const QAction&)>& matches);
// Opens the bar's menus one after the other and clicks the first entry that matches (ClickIn); the menus are
// closed after. False when no enabled entry matches.
bool ClickBarEntry(QMenuBar& bar, const std::function<bool(const QAction&)>& matches);
// Runs `open`, which brings up a popup menu (and may wait in it, as a context menu's exec does), and hands the
// popup to `choose` once it shows; the popup is closed when that chose nothing. Whether it chose.
bool ChooseInNextPopup(const std::function<void()>& open, const std::function<bool(QMenu&)>& choose);

} // namespace MenuClicks
