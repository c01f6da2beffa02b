#pragma once
#include <QStringList>

class QDialog;
class QWidget;

// What a user cannot read whole in a window, measured with the fonts the widgets draw with: a label, button,
// group title, tab, column header, list or tree item, entry of a drop-down list (every entry: the user can choose
// any) or window title wider (or a wrapped label taller) than the area it is drawn in (a title: the title bar of a
// dialog or main window), or a text an editable combo box's edit has to scroll. Eliding counts as cut. Only what is
// shown is measured: hidden widgets, sections and items scrolled out of sight are skipped.
namespace WholeTexts {

// One line per cut text: where it is, the text, the pixels it needs and the pixels it has.
QStringList CutTexts(QWidget& window);

// Presses Tab from the dialog's first control on, as a user moves through it, until the focus comes back: one
// line per press that leaves the focus where it was (a grid or list moving to its next item moves it) or types into
// the control, per control that takes the focus where the dialog does not show it, per input control (edit, combo
// box, check box, radio button, grid, ...) that is reached only after a button that closes the dialog (OK, Cancel),
// and per input control that takes Tab focus and is never reached. The dialog must be shown and active.
QStringList TabOrderFaults(QDialog& dialog);

// The object names from the window down to the widget, for messages.
QString PathOf(const QWidget& widget);

} // namespace WholeTexts
