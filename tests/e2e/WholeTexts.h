#pragma once
#include <QStringList>

class QDialog;
class QWidget;

// What a user cannot read whole in a window, measured with the fonts the widgets draw with: a label, button,
// group title, tab, column header, list or tree item or window title wider (or a wrapped label taller) than
// the area it is drawn in (a title: the title bar of a dialog or main window). Eliding counts as cut. Only what is
// shown is measured: hidden widgets, sections and items scrolled out of sight are skipped.
namespace WholeTexts {

// One line per cut text: where it is, the text, the pixels it needs and the pixels it has.
QStringList CutTexts(QWidget& window);

// Presses Tab from the dialog's first control on, as a user moves through it, until the focus comes back: one
// line per input control (edit, combo box, check box, radio button, grid, ...) that is reached only after a
// button that closes the dialog (OK, Cancel), or that takes Tab focus and is never reached. A control that
// keeps Tab for itself (a grid moving between its cells) is left as the user leaves it, to the next control.
// The dialog must be shown.
QStringList TabOrderFaults(QDialog& dialog);

// The object names from the window down to the widget, for messages.
QString PathOf(const QWidget& widget);

} // namespace WholeTexts
