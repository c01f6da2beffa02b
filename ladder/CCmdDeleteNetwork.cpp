/*
 * Undoes and redoes the deletion of one network through the base class's position helpers; the
 * command's name comes from the string table.
 */
#include "ladder/CCmdDeleteNetwork.h"

#include "ladder/CLogicProg.h"
#include "ladder/UnitStringIds.h"
#include "platform/PromptPort.h"

CCmdDeleteNetwork::CCmdDeleteNetwork()
    : CSingleNetworkCommand(PromptPort::LoadString(UnitStringId::DeleteGridNetwork)) {}

void CCmdDeleteNetwork::Undo(CLogicProg* unit) {
    if (!unit)
        return;
    // Read before the restore, which makes the position exist again.
    const bool appended = !HasPosition(*unit);
    CNetwork* restored = RestoreAtPosition(*unit);
    // A network put back inside the list leaves the active network and the selection as they are.
    if (restored && appended) {
        unit->SetActiveChild(restored);
        restored->Select();
    }
}

void CCmdDeleteNetwork::Redo(CLogicProg* unit) {
    if (unit)
        RemoveAtPosition(*unit);
}
