/*
 * Keeps one invalidation hook in a function-local static and forwards Invalidate to it. A null
 * view or an empty hook makes Invalidate do nothing.
 */
#include "ladder/LadderViewWindow.h"

namespace LadderViewWindow {

namespace {

std::function<void(QWidget*)>& Invalidator() {
    static std::function<void(QWidget*)> invalidator;
    return invalidator;
}

} // namespace

void Invalidate(QWidget* view) {
    if (view && Invalidator())
        Invalidator()(view);
}

void SetInvalidator(std::function<void(QWidget*)> invalidator) {
    Invalidator() = std::move(invalidator);
}

} // namespace LadderViewWindow
