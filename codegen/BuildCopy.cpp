#include "codegen/BuildCopy.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"

BuildCopy::BuildCopy() {
    auto code = std::make_unique<CodeProjectExtension>(m_document);
    m_code = code.get();
    m_document.SetExtension(std::move(code));
}

bool BuildCopy::Read(const ProjectSnapshot& snapshot) {
    if (!m_document.ReadSnapshot(snapshot))
        return false;
    for (CLogicProg* unit : Code().GetProgramUnits().GetUnits())
        unit->RenumberNetworks();
    return true;
}
