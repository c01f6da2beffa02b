/*
 * Helpers that build CUserInst objects for the tests. Each instruction gets the shared function
 * name kFunctionName, and AddPara appends one parameter to an instruction's list.
 */
#pragma once
#include "codegen/CUserInst.h"

#include <memory>

// User instructions for the user-instruction tests.
namespace UserInstFixtures {

inline const QString kFunctionName = QStringLiteral("USER_FUN_0123ABCD_4567_89ab_CDEF_0123456789AB");

// The id defaults to 0; tests that need a particular id pass it.
inline std::unique_ptr<CUserInst> MakeInst(const QString& name, qint32 id = 0) {
    auto inst = std::make_unique<CUserInst>();
    inst->SetName(name);
    inst->SetFunctionName(kFunctionName);
    inst->SetId(id);
    return inst;
}

inline void AddPara(CUserInst& inst, qint32 typeCode, qint32 width, qint32 direction, const QString& comment = {}) {
    inst.GetParams().AddTail(std::make_unique<CUserInstPara>(typeCode, width, direction, comment));
}

} // namespace UserInstFixtures
