#include "ladder/LadderProjectExtension.h"

#include "ladder/UnitStringIds.h"
#include "platform/PromptPort.h"

void LadderProjectExtension::SerializeProgramUnits(CArchive& ar) {
    m_units.Serialize(ar);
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
    for (const auto& [label, type, nameId] : units) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetAddressLabel(QString::fromLatin1(label));
        unit->SetType(type);
        unit->SetName(PromptPort::LoadString(nameId));
        unit->InitNew();
        m_units.GetUnits().AddTail(std::move(unit));
    }
}
