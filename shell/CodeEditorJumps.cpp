/*
 * Forwards editor jumps to the two opener functions and moves the view that comes back to the
 * given line.
 */
#include "shell/CodeEditorJumps.h"

#include "codegen/ui/CCodeView.h"

namespace {

// A null view means no editor opened, so the jump is skipped without error.
void GoTo(CCodeView* view, int line) {
    if (view)
        view->GoToLine(line);
}

} // namespace

CodeEditorJumps::CodeEditorJumps(OpenCodeFile openCodeFile, OpenUserInstSource openUserInstSource)
    : m_openCodeFile(std::move(openCodeFile)), m_openUserInstSource(std::move(openUserInstSource)) {}

void CodeEditorJumps::OpenCodeFileAt(CCodeProg& file, int line) {
    GoTo(m_openCodeFile(file), line);
}

void CodeEditorJumps::OpenUserInstSourceAt(CUserInst& inst, int line) {
    GoTo(m_openUserInstSource(inst), line);
}
