/*
 * Builds the head of the generated C source in one pass per section: an include line, prototypes,
 * then the body of USER_INIT. A subroutine whose label the encoder cannot place is collected
 * instead of written, so the caller can report it. Interrupt units are wired into the vector by
 * the interrupt type that their label names.
 */
#include "codegen/CSourceHead.h"

#include "codegen/CUserInst.h"
#include "codegen/FAddrEncoder.h"
#include "ladder/CLogicProg.h"
#include "project/CIntProgType.h"

namespace {

const QLatin1StringView LineEnd("\r\n");

// Subroutines and interrupt programs become functions of their own, so both need a prototype.
bool IsCalledUnit(const CLogicProg& unit) {
    return unit.GetType() == CLogicProg::Subroutine || unit.GetType() == CLogicProg::InterruptProgram;
}

} // namespace

CSourceHead MakeCSourceHead(const CObjectList<CLogicProg>& units, const CObjectList<CUserInst>& userInsts,
                            const CIntProgTypeTable& intProgTypes, const FAddrEncoder& encoder) {
    CSourceHead head;
    QString& text = head.text;
    text = QLatin1String("#include \"sys_include.h\"") + LineEnd;
    for (const CLogicProg* unit : units) {
        if (IsCalledUnit(*unit))
            text += QLatin1String("void ") + unit->GetAddressLabel() + QLatin1String("();") + LineEnd;
    }
    // C gives no implicit declarations any more, and the network code calls these.
    for (const CUserInst* inst : userInsts)
        text += QLatin1String("void ") + inst->GetFunctionName() + QLatin1String("(u32 en,FAddr *a);") + LineEnd;
    text += QLatin1String("void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n");
    for (const CLogicProg* unit : units) {
        if (unit->GetType() != CLogicProg::Subroutine)
            continue;
        const QString label = unit->GetAddressLabel();
        QString address;
        // A failed or empty address expression gets no line here and is recorded.
        if (!encoder.AddrValueExpression(label, address) || address.isEmpty()) {
            head.unplacedSubroutines.insert(unit);
            continue;
        }
        text += QLatin1String("fa[0].addr=0x60000000+") + address + QLatin1String(";\r\nf_write_uint(&fa[0],(u32)&") +
                label + QLatin1String(");\r\n");
    }
    for (const CLogicProg* unit : units) {
        if (unit->GetType() != CLogicProg::InterruptProgram)
            continue;
        const QString label = unit->GetAddressLabel();
        const CIntProgType* type = intProgTypes.FindIntProgType(label);
        // An interrupt unit whose label names none of the model's interrupt types gets no vector
        // entry and is not recorded.
        if (!type)
            continue;
        // For a type with ID 3 and label L this writes "AUX_DATA->IntVector[3].pFun=&L;", and
        // timed types also get ".data=" with the unit's interrupt data.
        const QString vector = QLatin1String("AUX_DATA->IntVector[") + QString::number(type->ID) + u']';
        text += vector + QLatin1String(".pFun=&") + label + u';' + LineEnd;
        if (type->Timing)
            text += vector + QLatin1String(".data=") + QString::number(unit->GetIntData()) + u';' + LineEnd;
    }
    text += u'}' + LineEnd;
    return head;
}
