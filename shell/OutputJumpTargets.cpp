/*
 * Turns the output window's compile-error records into places in the ladder windows. Errors reads
 * the list from the frame's code extension on every call, so GetCount, UnitName and OpenAndLocate
 * see the project as it is at that moment. A caller picks a record through the first two and opens
 * it with the third. A record's followed network is used only while a unit's list still holds it;
 * otherwise the record falls back to its unit name.
 */
#include "shell/OutputJumpTargets.h"

#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeView.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLocateInfoNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/NodeTypeIds.h"
#include "shell/CMainFrame.h"

namespace {

// The node at the position of the network's node list; null outside it and for a link node, which only the
// layout of the moment puts there.
CLadderNode* NodeAt(CNetwork* network, int position) {
    if (network == nullptr || position < 0)
        return nullptr;
    int at = 0;
    for (CLadderNode* node : network->GetDiagram().GetNodes()) {
        // Positions are counted over all nodes, link nodes included, so position 2 is the third
        // node in the list even when an earlier one is a link.
        if (at++ == position)
            return node->GetNodeTypeId() == NodeTypeId::LinkNode ? nullptr : node;
    }
    return nullptr;
}

// The unit whose list holds the network; null for a network outside every unit.
CLogicProg* UnitHolding(CNetwork& network) {
    auto* unit = dynamic_cast<CLogicProg*>(network.GetParent());
    // A network whose parent is a unit but whose number in that unit is 0 or less counts as no
    // longer in it.
    return unit != nullptr && unit->GetNetworkNumber(&network) > 0 ? unit : nullptr;
}

} // namespace

OutputJumpTargets::OutputJumpTargets(CMainFrame& frame)
    : m_frame(frame),
      m_editors([&frame](CCodeProg& file) { return qobject_cast<CCodeView*>(frame.OpenCodeFile(&file)); },
                [&frame](CUserInst& inst) { return qobject_cast<CCodeView*>(frame.OpenUserInstSource(&inst)); }) {}

const CompileErrorList* OutputJumpTargets::Errors() const {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    return code != nullptr ? &code->GetCompileErrors() : nullptr;
}

int OutputJumpTargets::GetCount() const {
    const CompileErrorList* errors = Errors();
    return errors != nullptr ? errors->GetCount() : 0;
}

std::optional<QString> OutputJumpTargets::UnitName(int index) const {
    const CompileErrorList* errors = Errors();
    if (errors == nullptr)
        return std::nullopt;
    const QString name = errors->GetAt(index).unit;
    // A record whose unit no longer exists reports no name, so callers that match by name pass
    // over it.
    return FindUnit(name) != nullptr ? std::optional<QString>(name) : std::nullopt;
}

bool OutputJumpTargets::OpenAndLocate(int index) {
    const CompileErrorList* errors = Errors();
    if (errors == nullptr)
        return false;
    const CompileErrorPlace place = errors->GetAt(index);
    CNetwork* network = place.followed.Get();
    CLogicProg* unit = network != nullptr ? UnitHolding(*network) : nullptr;
    if (unit == nullptr) {
        // The network is gone: its unit opens with nothing selected.
        network = nullptr;
        unit = FindUnit(place.unit);
    }
    if (unit == nullptr)
        return false;
    // The unit is opened before its window is activated; if activation yields no window, the jump
    // ends with false.
    m_frame.OnOpenProgramUnitMessage(unit);
    if (m_frame.ActivateProgramUnitWindow(unit) == nullptr)
        return false;
    // With no network, NodeAt also gives null, so the locate carries only the unit.
    m_frame.LocateInLadder(CLocateInfoNode(unit, network, NodeAt(network, place.node)));
    return true;
}

CLogicProg* OutputJumpTargets::FindUnit(const QString& name) const {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    if (code == nullptr)
        return nullptr;
    for (CLogicProg* unit : code->GetProgramUnits().GetUnits()) {
        if (unit->GetName() == name)
            return unit;
    }
    return nullptr;
}
