// The node clipboard formats "LadderNode" and "LadderNodeList" as the paste command of a ladder window reads them,
// into the first network of the seed project: the first byte picks the format, the second the element or slot
// the paste goes to, the rest is what the clipboard offers. A paste either leaves the network as it was or is one
// undo step whose network the project can store, and undoing it gives the network back byte for byte.
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "ladder/EditCommand.h"
#include "ladder/LadderClipboard.h"
#include "ladder/NetworkStream.h"
#include "ladder/NodeTypeIds.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include <vector>

namespace {

bool IsElementOrSlot(const CLadderNode* node) {
    const int id = node->GetNodeTypeId();
    return NodeTypeId::IsInstruction(id) || id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire;
}

QByteArray Written(CNetwork& network, const char* what) {
    try {
        return NetworkStream::WriteNetwork(network);
    } catch (const CArchiveException&) {
        Fuzz::Fail(what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise(true);
    static ProjectContext context(SeedProjectPath());
    if (size < 2)
        return 0;
    auto& extension = static_cast<CodeProjectExtension&>(*context.Document().GetExtension());
    CLogicProg& unit = *extension.GetProgramUnits().GetUnits().GetAt(0);
    CLadderDiagram& diagram = unit.GetNetworkAt(0)->GetDiagram();
    std::vector<CLadderNode*> targets;
    for (CLadderNode* node : diagram.GetNodes()) {
        if (IsElementOrSlot(node))
            targets.push_back(node);
    }
    const QByteArray before = Written(*unit.GetNetworkAt(0), "the seed network cannot be stored");
    LadderClipboard::Offer(data[0] & 1 ? LadderClipboard::kNodeListFormat : LadderClipboard::kNodeFormat,
                           Fuzz::Bytes(data + 2, size - 2));
    diagram.SetActiveChild(targets[data[1] % targets.size()]);
    const qsizetype steps = unit.GetCommandManager().GetUndoCount();
    diagram.GetModel()->OnCommand(&diagram, nullptr, EditCommand::Paste, {});
    diagram.SetActiveChild(nullptr);
    if (unit.GetCommandManager().GetUndoCount() == steps) {
        Fuzz::RequireSameBytes(Written(*unit.GetNetworkAt(0), "a refused paste left a damaged network"), before,
                               "the network after a refused paste");
        return 0;
    }
    Written(*unit.GetNetworkAt(0), "a paste made a network the project cannot store");
    if (!unit.Undo())
        Fuzz::Fail("a paste does not undo");
    Fuzz::RequireSameBytes(Written(*unit.GetNetworkAt(0), "an undone paste cannot be stored"), before,
                           "the network after undoing a paste");
    return 0;
}
