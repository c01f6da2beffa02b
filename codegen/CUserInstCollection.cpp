/*
 * Keeps the project's user instructions and hands out their ids. GetNextFreeId scans the
 * user-instruction range for the lowest id that no instruction uses, AddUserInst stamps a new
 * instruction with it, and the finders search in list order.
 */
#include "codegen/CUserInstCollection.h"

#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"

#include <vector>

IMPLEMENT_SERIAL_CLASS(CUserInstCollection, CObject, 0)

namespace {

constexpr int kNoFreeIdString = 764;

} // namespace

void CUserInstCollection::Serialize(CArchive& ar) {
    m_insts.Serialize(ar);
}

qint32 CUserInstCollection::GetNextFreeId() const {
    constexpr qint32 kFirstId = NodeTypeId::UserInstructionFirst;
    // One flag per id of the range; an id outside it, as a damaged file may hold, is skipped, and
    // duplicate ids just set the same flag.
    std::vector<bool> taken(NodeTypeId::UserInstructionLast - kFirstId + 1, false);
    for (const CUserInst* inst : m_insts) {
        if (NodeTypeId::IsUserInstruction(inst->GetId()))
            taken[size_t(inst->GetId() - kFirstId)] = true;
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i])
            return kFirstId + qint32(i);
    }
    return -1;
}

CUserInst* CUserInstCollection::AddUserInst(std::unique_ptr<CUserInst> inst) {
    const qint32 id = GetNextFreeId();
    if (id < 0) {
        PromptPort::MessageBox(kNoFreeIdString);
        // The instruction is destroyed here together with its unique_ptr.
        return nullptr;
    }
    inst->SetId(id);
    return m_insts.AddTail(std::move(inst));
}

CUserInst* CUserInstCollection::FindUserInst(qint32 id) const {
    for (CUserInst* inst : m_insts) {
        if (inst->GetId() == id)
            return inst;
    }
    return nullptr;
}

CUserInst* CUserInstCollection::FindByName(const QString& name) const {
    for (CUserInst* inst : m_insts) {
        if (inst->GetName() == name)
            return inst;
    }
    return nullptr;
}
