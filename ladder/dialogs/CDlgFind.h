#pragma once
#include "ladder/dialogs/FindPageBase.h"

class CFindReplaceInfo;
class QMenu;

// The find page (template 216): finds operands by address or symbol, or instructions by name, and keeps the
// find texts in the run's history.
class CDlgFind : public FindPageBase {
public:
    static constexpr int kTemplateId = 216;

    CDlgFind(CDlgFindReplaceGo& dialog, CFindReplaceInfo& history);
    ~CDlgFind() override;

    // Find next (1267, Enter).
    void OnFindNext();

private:
    void OnDirectionChange(int index);
    void OnInstructionChosen(int nodeTypeId);

    CFindReplaceInfo& m_history;
    std::unique_ptr<QMenu> m_instructionMenu;
};
