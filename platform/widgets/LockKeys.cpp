/*
 * Reads the lock-key indicators through Xkb on Qt's X11 display, and gives nothing when there is
 * no application or no X11 connection.
 */
#include "platform/widgets/LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Last: Xlib's macros (None, Bool, Status) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

bool IndicatorOn(Display* display, const char* name) {
    // With only_if_exists set to True, an indicator name the server does not know yields None
    // rather than a new atom, so that lock reads as off.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace

std::optional<LockKeyStates> LockKeys::ReadFromWindowSystem() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    return LockKeyStates{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                         IndicatorOn(display, "Scroll Lock")};
}
