#pragma once

class CCodeProg;
class CUserInst;

// Opens user sources in the C code editor at a line, for the output window's jumps; the code editor
// implements it.
class CodeEditorOpener {
public:
    virtual ~CodeEditorOpener() = default;

    // Each opens the source in its editor (when the program has editors); when an editor comes back it moves
    // to `line` and takes the focus.
    virtual void OpenCodeFileAt(CCodeProg& file, int line) = 0;
    virtual void OpenUserInstSourceAt(CUserInst& inst, int line) = 0;
};
