#include "ladder/AppendNodeOperands.h"

#include "ladder/CLadderNode.h"
#include "project/CLadderNodeVerify.h"
#include "project/OperandText.h"

bool AppendNodeOperands(const OperandContext& context, QString& text, const CLadderNode& node, bool validate) {
    const CLadderNodeVerify verify;
    int index = 0;
    for (const CTextBox* box : node.GetOperands()) {
        QString operand = box->GetText();
        if (validate && !verify.VerifyOperand(context, node.GetNodeTypeId(), index, operand))
            return false;
        QString address;
        QString symbol;
        ResolveOperandText(context, operand, address, symbol);
        text += QLatin1String("  ") + address;
        ++index;
    }
    return true;
}

bool AppendNodeOperands(QString& text, const CLadderNode& node, bool validate) {
    return AppendNodeOperands(CurrentOperandContext(), text, node, validate);
}
