#pragma once

class QWidget;

// The keyboard focus of an editor or popup laid over the ladder view. Closed by its own keys or buttons, it hands
// the focus back to the view, so the next key types on there; when a click elsewhere took the focus, it stays where
// the click put it.
namespace ViewFocus {
// Call before hiding `editor`: when its window's focus is in it, the nearest ancestor that takes the focus (the
// view) gets it instead.
void HandBack(QWidget& editor);
} // namespace ViewFocus
