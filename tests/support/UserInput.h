#pragma once
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// The keyboard and the mouse as a user's. A key goes where the window system sends it: into the window that has
// the keyboard focus, there to the active popup or to the focus widget; nothing names the widget that should
// get it. A click goes to a point of the screen: the widget under it in the top-level window lying there gets it,
// with the focus its policy takes from a click. Where no window has the focus because the one in front closed, the
// focus falls back as a window manager lets it: to the modal dialog still up, else to the one main window.
namespace UserInput {

// The widget a key typed now reaches: the keyboard grabber, the active popup's focus widget (or the popup), else
// the focus widget of the window that has the keyboard focus, a modal dialog's when one is up. Null when no window
// has the keyboard focus, or no widget in it.
QWidget* KeyTarget();

// Presses and releases the key where the keyboard types. The test fails, and nothing is sent, when no widget
// would get it; false then.
bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text key by key, each where the keyboard types at that moment: ASCII on the keys ('\n' is Enter),
// other characters committed by the input method. Stops at the first key that reaches no widget (false).
bool Type(const QString& text);
// Selects what the focused field holds (Ctrl+A) and types the text over it.
bool TypeOver(const QString& text);

// The top-level window that shows the point of the screen: the active popup, the modal dialog, a window that
// belongs to another (a dialog or a floating bar, above its owner; the one in front, else the newest), the active
// window, then any other, the newest first; null over no window.
QWidget* WindowAt(const QPoint& global);
// The widget under the point of the screen: the deepest child of the window there, or that window.
QWidget* WidgetAt(const QPoint& global);
// Where a user aims at a widget: a point of it (its middle by default) on the screen.
QPoint ScreenPoint(const QWidget& widget);
QPoint ScreenPoint(const QWidget& widget, const QPoint& local);

// A click at the point of the screen, as the window system delivers it: the window lying there is brought to the
// front when it is not (a modal dialog keeps the others from it), then the press and the release reach the widget
// under the point. Answers that widget; the test fails over no window.
QWidget* Click(const QPoint& global, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QWidget* DoubleClick(const QPoint& global);

} // namespace UserInput
