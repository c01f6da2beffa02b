/*
 * Serialises a unit's networks and checks an edit against the bytes taken before it.
 * RequireUndoableEdit reads the undo count: unchanged means the bytes must match, one more means
 * the edit must round-trip, undo, redo and undo again. ClearActive drops the active child at every
 * level.
 */
#include "tests/fuzz/UnitSnapshot.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"

namespace Fuzz {

QByteArray StoredNetworks(const CLogicProg& unit, const char* what) {
    try {
        // A CArchiveException from writing becomes a failure carrying what, so the caller names
        // the step that left a network unstorable.
        return NetworkStream::WriteNetworkList(QList<CNetwork*>(unit.GetNetworks().begin(), unit.GetNetworks().end()));
    } catch (const CArchiveException&) {
        Fail(what);
    }
}

void RequireUndoableEdit(CLogicProg& unit, const QByteArray& before, qsizetype stepsBefore) {
    const qsizetype steps = unit.GetCommandManager().GetUndoCount();
    if (steps == stepsBefore) {
        RequireSameBytes(StoredNetworks(unit, "a refused edit left a damaged network"), before,
                         "the unit after a refused edit");
        return;
    }
    // Example: with stepsBefore 3, a count of 5 or a count that fell to 2 fails here; 4 goes on to
    // the round trip.
    if (steps != stepsBefore + 1)
        Fail("an edit made more than one undo step");
    const QByteArray edited = StoredNetworks(unit, "an edit made a network the project cannot store");
    try {
        QList<CNetwork*> read;
        CObjectList<CNetwork> networks = NetworkStream::ReadNetworkList(edited);
        for (CNetwork* network : networks)
            read.append(network);
        RequireSameBytes(NetworkStream::WriteNetworkList(read), edited, "the edited unit's networks");
    } catch (const std::exception&) {
        Fail("the edited unit's networks do not read back");
    }
    if (!unit.Undo())
        Fail("an edit does not undo");
    RequireSameBytes(StoredNetworks(unit, "an undone edit cannot be stored"), before, "the unit after undo");
    if (!unit.Redo())
        Fail("an undone edit does not redo");
    RequireSameBytes(StoredNetworks(unit, "a redone edit cannot be stored"), edited, "the unit after redo");
    // This last undo leaves the unit as before, so the next input starts from the same networks.
    if (!unit.Undo())
        Fail("a redone edit does not undo");
}

void ClearActive(CLogicProg& unit) {
    for (CNetwork* network : unit.GetNetworks()) {
        network->GetDiagram().SetActiveChild(nullptr);
        network->SetActiveChild(nullptr);
    }
    unit.SetActiveChild(nullptr);
}

} // namespace Fuzz
