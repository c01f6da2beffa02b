#pragma once
#include "shell/CodeEditorJumps.h"
#include "shell/LocateRecordSource.h"

class CLadderNode;
class CLogicProg;
class CMainFrame;
class CompileErrorList;

// What the output window's double click jumps into, as the main frame installs it: the C code editors that the
// frame opens, and the compile-error places of the open project. A place names its unit, network number and node
// position, and is found again in the project as it stands when the user double-clicks; its unit opens in its
// ladder window, which selects the network and the node.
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
