/*
 * Notes the project's modified flag and settings digest as an in-place editor opens. For a nonzero
 * name id it also takes the redo list, records a network step and keeps the undo count after it,
 * so that Withdraw can reverse exactly that opening.
 */
#include "ladder/EditorOpening.h"

#include "ladder/CLogicProg.h"
#include "ladder/CTextBox.h"
#include "ladder/NetworkEditStep.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

EditorOpening::EditorOpening(CTextBox& box, int nameId) : m_box(box) {
    if (CProjectManager* document = GetProjectManager()) {
        m_wasModified = document->IsModified();
        m_savedMd5 = document->GetSetting().Md5;
    }
    CLogicProg* unit = nameId != 0 ? StepUnitOf(&box) : nullptr;
    if (unit == nullptr)
        return;
    m_redo = unit->GetCommandManager().TakeRedo();
    RecordNetworkStep(&box, nameId);
    m_undoCount = unit->GetCommandManager().GetUndoCount();
}

void EditorOpening::Withdraw() {
    CLogicProg* unit = m_undoCount < 0 ? nullptr : StepUnitOf(&m_box);
    // An equal undo count means the recorded step is still last; if later steps were added,
    // nothing is removed.
    if (unit != nullptr && unit->GetCommandManager().GetUndoCount() == m_undoCount) {
        unit->GetCommandManager().RemoveLastUndo();
        unit->GetCommandManager().RestoreRedo(std::move(m_redo));
    }
    if (CProjectManager* document = GetProjectManager())
        document->SetModified(m_wasModified || document->GetSetting().Md5 != m_savedMd5);
}
