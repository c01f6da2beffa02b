#pragma once
#include "codegen/CUserInst.h"
#include "platform/ObjectList.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// The project's user instructions in project order; it owns them.
class CUserInstCollection : public CObject {
    DECLARE_SERIAL_CLASS(CUserInstCollection)

public:
    CUserInstCollection() = default;

    // The instructions as an object list.
    void Serialize(CArchive& ar) override;

    // The smallest user-instruction id (see NodeTypeId) that no instruction has; -1 when every one is taken.
    qint32 GetNextFreeId() const;
    // Gives the instruction the next free id and appends it. When every id is taken the user is told, and the
    // instruction is dropped and null returned.
    CUserInst* AddUserInst(std::unique_ptr<CUserInst> inst);
    // The first instruction with the id, or null.
    CUserInst* FindUserInst(qint32 id) const;
    // The first instruction with exactly this name, or null.
    CUserInst* FindByName(const QString& name) const;

    CObjectList<CUserInst>& Insts() { return m_insts; }
    const CObjectList<CUserInst>& Insts() const { return m_insts; }

private:
    CObjectList<CUserInst> m_insts;
};
