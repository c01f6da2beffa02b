// The network clipboard formats "Network" and "NetworkList" as the paste command of a ladder window reads them,
// into the first program unit of the seed project: the first byte picks the format (bit 0), the network that is
// active (bits 1-2) and whether it is selected as a whole (bit 3), the rest is what the clipboard offers. A paste
// either leaves the unit as it was or is one undo step whose networks the project stores and reads back, and
// undoing it gives the unit back byte for byte.
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/EditCommand.h"
#include "ladder/LadderClipboard.h"
#include "ladder/NetworkClipboard.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/UnitSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise(true);
    static ProjectContext context(SeedProjectPath());
    if (size < 1)
        return 0;
    auto& extension = static_cast<CodeProjectExtension&>(*context.Document().GetExtension());
    CLogicProg& unit = *extension.GetProgramUnits().GetUnits().GetAt(0);
    const QByteArray before = Fuzz::StoredNetworks(unit, "the seed unit cannot be stored");
    const qsizetype steps = unit.GetCommandManager().GetUndoCount();

    LadderClipboard::Offer(data[0] & 1 ? NetworkClipboard::kNetworkListFormat : NetworkClipboard::kNetworkFormat,
                           Fuzz::Bytes(data + 1, size - 1));
    CNetwork* active = unit.GetNetworkAt((data[0] >> 1 & 3) % unit.GetNetworkCount());
    unit.SetActiveChild(active);
    active->SetActiveChild(data[0] & 8 ? static_cast<CVisualEntity*>(&active->GetControl()) : nullptr);
    unit.GetModel()->OnCommand(&unit, nullptr, EditCommand::Paste, {});
    Fuzz::RequireUndoableEdit(unit, before, steps);
    Fuzz::ClearActive(unit);
    return 0;
}
