// The ladder view's find, replace and go-to: the commands that open the main window's dialog and the scrolling
// its messages ask for.
#include "ladder/CLogicProg.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/FindDialogHost.h"
#include "ladder/widgets/CLogicProgView.h"

void CLogicProgView::MapFindCommands() {
    MapCommand(kFind, [this] { OpenFindDialog(CDlgFindReplaceGo::FindPage); });
    MapCommand(kReplace, [this] { OpenFindDialog(CDlgFindReplaceGo::ReplacePage); });
    MapCommand(kGoTo, [this] { OpenFindDialog(CDlgFindReplaceGo::GoToPage); });
}

void CLogicProgView::OpenFindDialog(int page) {
    FindDialogHost* host = FindDialogHost::Of(this);
    if (!host)
        return;
    const bool opened = host->GetFindDialog() != nullptr;
    CDlgFindReplaceGo::Open(*host, window(), CDlgFindReplaceGo::Page(page));
    // A new search starts from the top of the unit.
    if (CLogicProg* unit = GetUnit(); unit && !opened) {
        unit->Deselect();
        Invalidate();
    }
}

void CLogicProgView::SetVerticalScroll(int position) {
    const CLogicProg* unit = GetUnit();
    m_vertical.SetPosition(unit ? unit->GetLaidOutNetworks().ToUnit(position) : position);
}
