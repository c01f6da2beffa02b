/*
 * Undoes an insertion by taking the network out at its recorded position and redoes it by putting
 * the snapshot back there.
 */
#include "ladder/CCmdInsertNetwork.h"

#include "ladder/CLogicProg.h"
#include "ladder/UnitStringIds.h"
#include "platform/PromptPort.h"

CCmdInsertNetwork::CCmdInsertNetwork()
    : CSingleNetworkCommand(PromptPort::LoadString(UnitStringId::InsertGridNetwork)) {}

void CCmdInsertNetwork::Undo(CLogicProg* unit) {
    if (unit)
        RemoveAtPosition(*unit);
}

void CCmdInsertNetwork::Redo(CLogicProg* unit) {
    if (unit && HasPosition(*unit))
        RestoreAtPosition(*unit);
}
