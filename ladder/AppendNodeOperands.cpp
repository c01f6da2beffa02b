/*
 * Builds the operand part of a node's text. Each operand goes through OperandAddress, which can
 * check it and then resolves it to its address, and the results are appended in operand order.
 */
#include "ladder/AppendNodeOperands.h"

#include "ladder/CLadderNode.h"
#include "project/CLadderNodeVerify.h"
#include "project/OperandText.h"

bool AppendNodeOperands(const OperandContext& context, QString& text, const CLadderNode& node, bool validate) {
    int index = 0;
    QString address;
    for (const CTextBox* box : node.GetOperands()) {
        // The index counts from 0 so that each operand is checked against its own parameter. On
        // false, the operands already appended stay in the text.
        if (!OperandAddress(context, node.GetNodeTypeId(), index++, box->GetText(), validate, address))
            return false;
        text += QLatin1String("  ") + address;
    }
    return true;
}

bool AppendNodeOperands(QString& text, const CLadderNode& node, bool validate) {
    return AppendNodeOperands(CurrentOperandContext(), text, node, validate);
}

bool OperandAddress(const OperandContext& context, int nodeTypeId, int index, const QString& text, bool validate,
                    QString& address) {
    // The check and the resolution both work on this copy, never on the caller's text.
    QString operand = text;
    if (validate && !CLadderNodeVerify().VerifyOperand(context, nodeTypeId, index, operand))
        return false;
    address.clear();
    QString symbol;
    ResolveOperandText(context, operand, address, symbol);
    return true;
}
