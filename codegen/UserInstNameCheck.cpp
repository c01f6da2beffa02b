/*
 * Decides whether a model accepts a new user instruction name. The checks run in order and return
 * the string id of the first refusal, or 0.
 */
#include "ladder/NodeTypeIds.h"
#include "codegen/UserInstNameCheck.h"

#include "codegen/CUserInst.h"
#include "codegen/ResourceText.h"
#include "project/CConfigCollection.h"
#include "project/base/InstName.h"

namespace UserInstNameCheck {
namespace {

bool IsModelInstructionName(const QString& name, const CInstTypeTable& instTypes) {
    for (const CInstType* type : instTypes.Records()) {
        // User instruction types are skipped here, so a name that only matches another user
        // instruction passes this check.
        const bool userInstruction = NodeTypeId::IsUserInstruction(type->ID);
        if (!userInstruction && type->Name == name)
            return true;
    }
    return false;
}

} // namespace

int ModelRefusal(const QString& name, const CConfigCollection& catalogs) {
    if (!IsValidInstName(name))
        return kInvalidName;
    if (IsModelInstructionName(name, catalogs.InstTypeTable))
        return kSameAsInstruction;
    ClassifiedOperand operand;
    // A name the address table can classify as an operand is refused, and the classified result
    // itself is not used.
    if (catalogs.AddrTypeTable.ClassifyOperand(name, operand))
        return kReadAsOperand;
    return 0;
}

QString RefusalText(int stringId, const QString& name) {
    return FormatResourceText(stringId, {name});
}

} // namespace UserInstNameCheck
