/*
 * Carries out find-dialog requests on the unit the derived view supplies, then has the view scroll
 * and repaint. Every request does nothing without a unit.
 */
#include "ladder/LadderFindTarget.h"

#include "ladder/CFindInfo.h"
#include "ladder/CLogicProg.h"
#include "ladder/CReplaceInfo.h"
#include "ladder/FindStringIds.h"
#include "platform/PromptPort.h"

void LadderFindTarget::OnFindNext(const CFindInfo& criteria) {
    CLogicProg* unit = GetFindUnit();
    if (!unit)
        return;
    // At the end of the program the user may restart; the unit is deselected before searching
    // again. Declining stops without scrolling.
    while (!unit->FindNext(criteria)) {
        if (PromptPort::MessageBox(FindStringId::EndOfProgram, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        unit->Deselect();
    }
    ScrollIntoSight(*unit->GetDeepestActiveChild());
    Invalidate();
}

void LadderFindTarget::OnReplace(const CReplaceInfo& criteria) {
    CLogicProg* unit = GetFindUnit();
    if (unit)
        ShowReplaceResult(unit->ReplaceOne(criteria));
}

void LadderFindTarget::OnReplaceAll(const CReplaceInfo& criteria) {
    CLogicProg* unit = GetFindUnit();
    if (unit)
        ShowReplaceResult(unit->ReplaceAll(criteria));
}

void LadderFindTarget::ShowReplaceResult(bool replaced) {
    if (!replaced)
        PromptPort::MessageBox(QStringLiteral("Error!"));
    Invalidate();
}

void LadderFindTarget::OnGotoNetwork(int number) {
    CLogicProg* unit = GetFindUnit();
    // Numbers are 1-based while unit indexes are 0-based; a number with no network returns
    // quietly.
    CNetwork* network = unit ? unit->GetNetworkAt(qsizetype(number) - 1) : nullptr;
    if (!network)
        return;
    PlaceForGoTo(*network);
    CRect rect;
    network->GetAbsoluteDisplayRect(rect);
    const CRect clip = GetClipBox();
    // Scrolls only when the network's top or bottom comes within the margin of the visible edges,
    // putting its top one margin below.
    if (rect.top < clip.top + kScrollMargin || rect.bottom > clip.bottom - kScrollMargin)
        SetVerticalScroll(rect.top - kScrollMargin);
    Invalidate();
}
