// The main frame as the host of the element-usage window.
#include "codegen/CodeProjectExtension.h"
#include "shell/CMainFrame.h"

const CAddrIndexTableCollection* CMainFrame::UsageCrossReference() const {
    return m_code ? &m_code->GetCrossReference() : nullptr;
}

void CMainFrame::OpenUsePlace(const CLocateInfoNode& place) {
    OnOpenProgramUnitMessage(place.Unit);
    LocateInLadder(place);
}
