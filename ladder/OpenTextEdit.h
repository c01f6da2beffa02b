#pragma once
#include <functional>

// The one in-place text editor open over a ladder view, if any. Undo, redo and view commands that are not sent
// to the editor end it first, committing as a focus loss does, so it never writes into a text box that the
// command frees.
namespace OpenTextEdit {
// Installs the editor's ending; it replaces one installed before. `editor` identifies it for Uninstall.
void Install(const void* editor, std::function<void()> end);
// Removes the ending when it is the editor's.
void Uninstall(const void* editor);
// Ends the open editor, if any.
void End();
} // namespace OpenTextEdit
