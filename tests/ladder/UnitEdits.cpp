/*
 * Makes recorded edits of a program unit for the undo tests: each edit stores a snapshot of what
 * it changes into a command before changing it, then hands the command to the unit with
 * RecordCommand. Title and operand edits record a network snapshot, deletes record the network or
 * the list deleted, and copy-and-paste goes through the unit's own selection and copy and paste
 * calls.
 */
#include "UnitEdits.h"

#include "ladder/CCmdChangeLogicProg.h"
#include "ladder/CCmdChangeNetwork.h"
#include "ladder/CCmdDeleteNetwork.h"
#include "ladder/CLogicProg.h"

namespace UnitEdits {
namespace {

// First node with operands, in the diagram's node order; nullptr if no node has any.
CTextBox* FirstOperandBox(CNetwork& network) {
    for (CLadderNode* node : network.GetDiagram().GetNodes()) {
        if (!node->GetOperands().IsEmpty())
            return node->GetOperands().GetHead();
    }
    return nullptr;
}

void RecordChange(CLogicProg& unit, CNetwork& network, const QString& name) {
    auto command = std::make_unique<CCmdChangeNetwork>(name);
    // Snapshot before the change, so undo brings back the old text.
    command->StoreNetworkSnapshot(unit, network);
    unit.RecordCommand(std::move(command));
}

} // namespace

void EditTitle(CLogicProg& unit, int network, const QString& text) {
    CNetwork& changed = *unit.GetNetworkAt(network);
    RecordChange(unit, changed, QStringLiteral("修改网络标题"));
    changed.GetTitle().SetText(text);
}

void EditOperand(CLogicProg& unit, int network, const QString& text) {
    CNetwork& changed = *unit.GetNetworkAt(network);
    RecordChange(unit, changed, QStringLiteral("修改元件参数"));
    FirstOperandBox(changed)->SetText(text);
}

QString FirstOperand(CLogicProg& unit, int network) {
    return FirstOperandBox(*unit.GetNetworkAt(network))->GetText();
}

bool DeleteOne(CLogicProg& unit, int network) {
    // A unit keeps at least one network; nothing is deleted or recorded.
    if (unit.GetNetworkCount() < 2)
        return false;
    CNetwork* deleted = unit.GetNetworkAt(network);
    auto command = std::make_unique<CCmdDeleteNetwork>();
    command->StoreNetworkSnapshot(unit, *deleted);
    unit.DeleteNetwork(deleted);
    unit.RecordCommand(std::move(command));
    return true;
}

void DeleteRange(CLogicProg& unit, int first, int count) {
    // Pointers are collected first because each deletion shifts the positions after it.
    QList<CNetwork*> networks;
    for (int i = first; i < first + count; ++i)
        networks.append(unit.GetNetworkAt(i));
    auto command = std::make_unique<CCmdChangeLogicProg>(QStringLiteral("删除网络"), CCmdChangeLogicProg::Delete);
    command->StoreNetworkList(unit, networks);
    for (CNetwork* network : networks)
        unit.DeleteNetwork(network);
    unit.RecordCommand(std::move(command));
}

bool CopyAndPaste(CLogicProg& unit, int first, int count, int before) {
    unit.GetSelectedNetworks().clear();
    for (int i = first; i < first + count; ++i)
        unit.GetSelectedNetworks().append(unit.GetNetworkAt(i));
    unit.CopyNetworks();
    unit.GetSelectedNetworks().clear();
    // The paste lands in front of the active child, so `before` is made active after the selection
    // is emptied.
    unit.SetActiveChild(unit.GetNetworkAt(before));
    return unit.PasteNetworks();
}

} // namespace UnitEdits
