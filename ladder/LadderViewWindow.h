#pragma once
#include <functional>

class QWidget;

// What the models may ask of the window they were called from, which the view layer above installs: repaint it
// (without erasing). Without an installed hook nothing happens.
namespace LadderViewWindow {

void Invalidate(QWidget* view);
void SetInvalidator(std::function<void(QWidget*)> invalidator);

} // namespace LadderViewWindow
