// How the main frame's windows let go of project objects that are about to go (the project's notice).
#include "codegen/CCodeProg.h"
#include "codegen/CUserInst.h"
#include "codegen/ui/CodeEditorSet.h"
#include "ladder/CLogicProg.h"
#include "ladder/OpenTextEdit.h"
#include "shell/CMainFrame.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/usage/CGEUseStatusView.h"

void CMainFrame::ObjectsGoing(const ProjectObjectsGoing& going) {
    using What = ProjectObjectsGoing::What;
    // An in-place editor writes into its text box as it ends: now, while the box still lives.
    if (going.what != What::CodeFile)
        OpenTextEdit::End();
    if (going.TakesLadderNodes())
        if (CGEUseStatusView* usage = ElementUsageView())
            usage->ObjectsGoing();
    CProjectTreeCtrl* tree = ProjectTree();
    switch (going.what) {
    case What::Content:
        CloseAllDocuments();
        ResetWatch();
        if (tree != nullptr)
            tree->Clear();
        break;
    case What::ProgramUnit:
        // The notice names the unit only to find its window; the frame's seams take it as they hold it.
        CloseProgramUnitWindow(static_cast<CLogicProg*>(const_cast<void*>(going.object)));
        break;
    case What::CodeFile:
        if (m_codeEditors)
            m_codeEditors->CloseEditors(static_cast<const CCodeProg*>(going.object), true);
        break;
    case What::UserInst:
        if (m_codeEditors)
            m_codeEditors->CloseEditors(static_cast<const CUserInst*>(going.object), true);
        break;
    case What::Catalogs:
    case What::LadderNodes:
        break;
    }
    if (going.object != nullptr && tree != nullptr)
        tree->ForgetObject(going.object);
}
