// CLogicProg's find and replace.
#include "ladder/CCmdChangeNetwork.h"
#include "ladder/CFindInfo.h"
#include "ladder/CLogicProg.h"
#include "ladder/CReplaceInfo.h"
#include "ladder/FindStringIds.h"
#include "platform/PromptPort.h"

#include <algorithm>

// The found flag is cleared first, so a search that fails leaves IsFound false. An active title
// stops the search at once; an active child not in the list gives IndexOf -1, which is clamped so
// the search starts at the first network.
bool CLogicProg::FindNext(const CFindInfo& criteria) {
    m_found = 0;
    qsizetype start = 0;
    if (CVisualEntity* active = GetActiveChild()) {
        if (active == &m_title)
            return false;
        start = std::max<qsizetype>(m_networks.IndexOf(static_cast<CNetwork*>(active)), 0);
    }
    for (auto network = m_networks.At(start); network != m_networks.end(); ++network) {
        CLadderDiagram& diagram = (*network)->GetDiagram();
        if (!diagram.FindNext(criteria))
            continue;
        (*network)->SetActiveChild(&diagram);
        // Activation runs from the inside out, diagram in network and then network in unit, so
        // FoundNode later sees the diagram as the found network's active child.
        diagram.Select();
        SetActiveChild(*network);
        (*network)->Select();
        SetFound(*network);
        return true;
    }
    return false;
}

CLadderNode* CLogicProg::FoundNode(CNetwork*& network) const {
    network = m_foundNetwork;
    // The match counts as gone when the found network no longer belongs to this unit or its active
    // child is no longer the diagram, for example after a click elsewhere.
    if (!network || network->GetParent() != this || network->GetActiveChild() != &network->GetDiagram())
        return nullptr;
    CVisualEntity* node = network->GetDiagram().GetActiveChild();
    return node && node->IsKindOf<CLadderNode>() ? static_cast<CLadderNode*>(node) : nullptr;
}

CTextBox* CLogicProg::SelectedOperand(CLadderNode& node) {
    for (CTextBox* operand : node.GetOperands()) {
        if (operand->GetSelectState() == Selected)
            return operand;
    }
    return nullptr;
}

bool CLogicProg::ReplaceOperand(CNetwork& network, CTextBox& operand, const QString& text) {
    auto command = std::make_unique<CCmdChangeNetwork>(PromptPort::LoadString(FindStringId::ChangeElement));
    try {
        // The snapshot is taken before the text changes so undo restores the old operand; when it
        // throws, nothing is recorded and the text stays as it was.
        command->StoreNetworkSnapshot(*this, network);
    } catch (const std::exception&) {
        return false;
    }
    RecordCommand(std::move(command));
    network.SetNeedsLayout(true);
    operand.SetText(text);
    operand.SetNeedsLayout(true);
    return true;
}

bool CLogicProg::ReplaceOne(const CReplaceInfo& criteria) {
    if (!IsFound()) {
        const CFindInfo find = CFindInfo::FromReplace(criteria);
        if (!FindNext(find)) {
            // A Yes deselects and searches again from the start, which only selects the next
            // match; a further call replaces it. True is returned either way.
            if (PromptPort::MessageBox(FindStringId::EndOfProgram, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                Deselect();
                FindNext(find);
            }
            return true;
        }
    }
    CNetwork* network = nullptr;
    CLadderNode* node = FoundNode(network);
    if (!node)
        return false;
    // Clearing the flag makes the next call search afresh instead of replacing the same operand
    // again.
    m_found = 0;
    // An instruction found by name has no selected operand: nothing changes and no step is recorded.
    CTextBox* operand = SelectedOperand(*node);
    return !operand || ReplaceOperand(*network, *operand, criteria.replaceText);
}

bool CLogicProg::ReplaceAll(const CReplaceInfo& criteria) {
    // Deselecting first lets the search run from the first network rather than from the active
    // one.
    Deselect();
    const CFindInfo find = CFindInfo::FromReplace(criteria);
    while (FindNext(find)) {
        CNetwork* network = nullptr;
        CLadderNode* node = FoundNode(network);
        CTextBox* operand = node ? SelectedOperand(*node) : nullptr;
        // A match without a selected operand, such as an instruction found by name, ends the loop
        // with false; replacements already made stay recorded as undo steps.
        if (!operand || !ReplaceOperand(*network, *operand, criteria.replaceText))
            return false;
    }
    m_found = 0;
    return true;
}
