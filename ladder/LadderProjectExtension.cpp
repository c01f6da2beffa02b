/*
 * Implements the ladder share of the project extension over its unit list. It serialises the
 * units, rebuilds the cross-reference index from every operand of every node, and creates or
 * deletes the default units. The index and the compile error list hold places inside the units, so
 * each step that removes nodes or units empties them first.
 */
#include "ladder/LadderProjectExtension.h"

#include "ladder/UnitStringIds.h"
#include "platform/Archive.h"
#include "platform/PromptPort.h"

void LadderProjectExtension::SerializeProgramUnits(CArchive& ar) {
    m_units.Serialize(ar);
}

void LadderProjectExtension::RebuildCrossReference(const OperandContext& context) {
    m_crossReference.RemoveAll();
    // The label is loaded once. Each network's number label becomes that label followed by the
    // network's number, so network 3 reads as the label then "3".
    const QString label = PromptPort::LoadString(UnitStringId::NetworkLabel);
    for (CLogicProg* unit : m_units.GetUnits()) {
        for (CNetwork* network : unit->GetNetworks()) {
            network->GetNumberLabel().SetText(label + QString::number(network->GetNumber()));
            for (CLadderNode* node : network->GetDiagram().GetNodes()) {
                // The index restarts at 0 for each node, so every reference records which operand
                // of its own node it came from.
                int index = 0;
                for (CTextBox* operand : node->GetOperands())
                    m_crossReference.AddOperandRefs(context, operand, index++, unit, network, node);
            }
        }
    }
}

void LadderProjectExtension::VisitOperandTexts(const OperandTextVisit& visit) {
    for (CLogicProg* unit : m_units.GetUnits())
        unit->VisitOperandTexts(visit);
}

void LadderProjectExtension::RemoveNodesOfType(int nodeTypeId) {
    // The index points into the nodes that go.
    m_crossReference.RemoveAll();
    m_units.RemoveNodesOfType(nodeTypeId);
}

void LadderProjectExtension::ObjectsGoing(const ProjectObjectsGoing& going) {
    // Only a removal that takes ladder nodes touches the index and the error places; any other
    // removal leaves both as they are.
    if (!going.TakesLadderNodes())
        return;
    m_crossReference.RemoveAll();
    m_compileErrors.RemoveAll();
}

void LadderProjectExtension::DeleteProgramUnits() {
    // The index and the error places point into the units.
    m_crossReference.RemoveAll();
    m_compileErrors.RemoveAll();
    m_units.GetUnits().RemoveAll();
}

void LadderProjectExtension::CreateProgramUnits() {
    const struct {
        const char* label;
        int type;
        int nameId;
    } units[] = {
        {"MAIN", CLogicProg::MainProgram, UnitStringId::MainProgramName},
        {"P0", CLogicProg::Subroutine, UnitStringId::SubroutineName},
    };
    // Units are appended in table order, so MAIN comes before P0 in the list.
    for (const auto& [label, type, nameId] : units) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetAddressLabel(QString::fromLatin1(label));
        unit->SetType(type);
        unit->SetName(PromptPort::LoadString(nameId));
        unit->InitNew();
        m_units.GetUnits().AddTail(std::move(unit));
    }
}
