#pragma once
#include "ladder/dialogs/FindPageBase.h"

class CFindReplaceInfo;
class CLadderNodeMenu;

// The find page (template 216): finds operands by address or symbol, or instructions by name, and keeps the
// find texts in the run's history.
class CDlgFind : public FindPageBase {
public:
    static constexpr int kTemplateId = 216;

    CDlgFind(CDlgFindReplaceGo& dialog, CFindReplaceInfo& history);
    ~CDlgFind() override;

    // Find next (1267, Enter).
    void OnFindNext();
    // The instruction categories of menu button 1264.
    CLadderNodeMenu& InstructionMenu() const { return *m_instructionMenu; }

private:
    void OnDirectionChange(int index);
    void OnInstructionChosen(int nodeTypeId);

    CFindReplaceInfo& m_history;
    std::unique_ptr<CLadderNodeMenu> m_instructionMenu;
};
