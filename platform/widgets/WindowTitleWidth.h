#pragma once
#include <QString>

class QMessageBox;
class QWidget;

// Title bars do not grow with their titles: a window narrower than its title shows it shortened ("Te…ro").
// These keep a window at least as wide as its title bar needs.
namespace WindowTitleWidth {

// The width that shows the title whole in the title bar, beside the window's icon and buttons.
int Needed(const QString& title);
// Raises a top-level window's minimum width to its title's need; a window that is wide enough keeps its sizes.
void KeepTitleWhole(QWidget& window);
// The same for a message box, which sizes itself to its texts when it is shown.
void KeepTitleWhole(QMessageBox& box);

} // namespace WindowTitleWidth
