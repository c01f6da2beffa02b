#pragma once
#include "shell/CodeEditorJumps.h"
#include "shell/LocateRecordSource.h"

class CLadderNode;
class CLogicProg;
class CMainFrame;
class CompileErrorList;

// What the output window's double click jumps into, as the main frame installs it: the C code editors that the
// frame opens, and the compile-error places of the open project. A place follows its network through the edits
// made since the build's copy was taken: its unit opens in its ladder window, which selects that network and the
// node at the place's position in it. When the network is gone, the unit of the place's name opens with nothing
// selected.
class OutputJumpTargets : public LocateRecordSource {
public:
    explicit OutputJumpTargets(CMainFrame& frame);

    CodeEditorOpener& Editors() { return m_editors; }

    int GetCount() const override;
    std::optional<QString> UnitName(int index) const override;
    bool OpenAndLocate(int index) override;

private:
    // The open project's list; null without the code layer.
    const CompileErrorList* Errors() const;
    // The program unit of that name; null when there is none.
    CLogicProg* FindUnit(const QString& name) const;

    CMainFrame& m_frame;
    CodeEditorJumps m_editors;
};
