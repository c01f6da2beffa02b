#pragma once
#include "shell/CodeEditorOpener.h"

#include <functional>

class CCodeView;

// The output window's jumps into the C code editor: the frame's open routines open (or bring back) the
// editor of a file or user instruction, which then goes to the compiler message's line and takes the focus.
class CodeEditorJumps : public CodeEditorOpener {
public:
    // Each returns the editor's view, or null when none opened (a password was not given).
    using OpenCodeFile = std::function<CCodeView*(CCodeProg& file)>;
    using OpenUserInstSource = std::function<CCodeView*(CUserInst& inst)>;

    CodeEditorJumps(OpenCodeFile openCodeFile, OpenUserInstSource openUserInstSource);

    void OpenCodeFileAt(CCodeProg& file, int line) override;
    void OpenUserInstSourceAt(CUserInst& inst, int line) override;

private:
    OpenCodeFile m_openCodeFile;
    OpenUserInstSource m_openUserInstSource;
};
