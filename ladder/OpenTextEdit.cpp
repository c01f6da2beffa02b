#include "ladder/OpenTextEdit.h"

namespace {

struct OpenEditor {
    const void* editor = nullptr;
    std::function<void()> end;
};

// Editors live on the GUI thread only.
OpenEditor& Current() {
    static OpenEditor current;
    return current;
}

} // namespace

void OpenTextEdit::Install(const void* editor, std::function<void()> end) {
    Current() = {editor, std::move(end)};
}

void OpenTextEdit::Uninstall(const void* editor) {
    if (Current().editor == editor)
        Current() = {};
}

void OpenTextEdit::End() {
    // Taken out first: ending destroys the editor, which uninstalls itself.
    const std::function<void()> end = std::move(Current().end);
    Current() = {};
    if (end)
        end();
}
