#pragma once
#include "platform/Object.h"
#include "project/OperandContext.h"

#include <QString>
#include <cstdint>

class CAddrTypeTable;
class CParaType;
struct ClassifiedOperand;

// Checks an operand text against what one operand box of a ladder element accepts and rewrites it into the
// form in which the project shows operands. Holds no state: its answers follow the catalogs, the symbol tables,
// the program units and the display mode it is given.
class CLadderNodeVerify : public CObject {
public:
    CLadderNodeVerify() = default;
    ~CLadderNodeVerify() override = default;

    // True when the operand suits parameter `paramIndex` (0-based) of node type `nodeTypeId`; the text is then
    // in its display form. False leaves the text as it was, except that an empty one becomes "????".
    bool VerifyOperand(const OperandContext& context, int32_t nodeTypeId, int paramIndex, QString& operand) const;
    // The same on the installed project document.
    bool VerifyOperand(int32_t nodeTypeId, int paramIndex, QString& operand) const {
        return VerifyOperand(CurrentOperandContext(), nodeTypeId, paramIndex, operand);
    }

private:
    // The address text an accepted operand stands for, or an empty text.
    static QString AcceptedAddress(const CAddrTypeTable& addrTypes, const CParaType* param,
                                   const ClassifiedOperand& operand);
};
