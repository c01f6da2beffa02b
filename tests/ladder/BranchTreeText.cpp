/*
 * Turns a branch tree back into rung text by recursion. Series members are joined by spaces, and
 * parallel paths by bars inside brackets. An element becomes the name RungMnemonics gives its node
 * type, followed by its operand texts, comma-separated in parentheses when it has any.
 */
#include "BranchTreeText.h"

#include "RungMnemonics.h"
#include "ladder/CLadderBranch.h"
#include "ladder/NodeTypeIds.h"

#include <QStringList>

QString BranchTreeText(const CLadderNode* root) {
    if (!root)
        return {};
    if (root->IsBranch()) {
        QStringList parts;
        for (const CLadderNode* member : static_cast<const CLadderBranch*>(root)->GetMembers())
            parts.append(BranchTreeText(member));
        // Any branch that is not a series is written as a parallel.
        if (root->GetNodeTypeId() == NodeTypeId::SeriesBranch)
            return parts.join(u' ');
        return u'[' + parts.join(u'|') + u']';
    }
    QStringList operands;
    for (const CTextBox* box : root->GetOperands())
        operands.append(box->GetText());
    const QString name = RungMnemonics::NameOf(root->GetNodeTypeId());
    return operands.isEmpty() ? name : name + u'(' + operands.join(u',') + u')';
}
