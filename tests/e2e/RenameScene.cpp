/*
 * Builds the rename scene into a new project and lists the operand texts of a project. Fill names
 * rows of the last symbol table, rewrites the two units a new project has, adds the MIXER and
 * GUARD subroutines and locks GUARD. It then passes every operand through the verifier, so each
 * text is in the form the display mode shows. OperandTexts reads back every operand together with
 * its unit label and its network, element and operand position, so projects can be compared after
 * renames.
 */
#include "tests/e2e/RenameScene.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "project/CLadderNodeVerify.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "tests/ladder/RungBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

void SetRungs(CLogicProg& unit, const QStringList& rungs) {
    // Removes every existing network from the front, then adds one network per rung text, each
    // parsed by RungBuilder.
    while (unit.GetNetworkCount() > 0)
        unit.TakeNetworkAt(0);
    for (const QString& rung : rungs)
        RungBuilder::Fill(unit.AddNetwork()->GetDiagram(), rung);
}

CLogicProg& AddSubroutine(CObjectList<CLogicProg>& units, const QString& label, const QString& name) {
    // Sets type, label and name before InitNew, then appends the unit; the list takes ownership,
    // and the returned reference points into the list.
    auto unit = std::make_unique<CLogicProg>();
    unit->SetType(CLogicProg::Subroutine);
    unit->SetAddressLabel(label);
    unit->SetName(name);
    unit->InitNew();
    return *units.AddTail(std::move(unit));
}

// Every operand as the layout leaves it: in the form the project shows.
void LayOutOperands(CProjectManager& document, CLogicProg& unit) {
    // VerifyOperand rewrites the text in place into its shown form. The index counts operands
    // within a node from zero.
    const OperandContext context = OperandContextOf(document);
    for (CNetwork* network : unit.GetNetworks()) {
        for (CLadderNode* node : network->GetDiagram().GetNodes()) {
            int index = 0;
            for (CTextBox* operand : node->GetOperands()) {
                QString text = operand->GetText();
                CLadderNodeVerify().VerifyOperand(context, node->GetNodeTypeId(), index++, text);
                operand->SetText(text);
            }
        }
    }
}

} // namespace

void RenameScene::Fill(CMainFrame& frame) const {
    CProjectManager& document = frame.GetDocument();
    const CObjectList<CSymbolNode>& rows = document.GetSymbolTables().GetTables().GetTail()->GetNodes();
    // At least three rows must exist for the start, X1 and Y0 names. Rows are filled from the top,
    // one row per call of name.
    ASSERT_GE(rows.GetCount(), 3);
    int row = 0;
    // Each call names the next row, so with an empty startAddress, X1 lands in row 0 instead of
    // row 1.
    const auto name = [&](const QString& address, const QString& symbol) {
        rows.GetAt(row)->SetAddr(address);
        rows.GetAt(row++)->SetSymbol(symbol);
    };
    if (!startAddress.isEmpty())
        name(startAddress, startName);
    name(QStringLiteral("X1"), QStringLiteral("STOP_A"));
    name(QStringLiteral("Y0"), QStringLiteral("PUMP_RUNNING_LAMP_OUT"));
    for (const auto& [address, symbol] : moreRows)
        name(address, symbol);
    // The nodes are changed directly, so the table is notified once, after all rows are set.
    document.GetSymbolTables().NotifyRowsChanged(*document.GetSymbolTables().GetTables().GetTail());

    CObjectList<CLogicProg>& units = frame.GetCodeExtension()->GetProgramUnits().GetUnits();
    // A new project has exactly two units: the main program and a second unit, which becomes PUMPS
    // or is taken out.
    ASSERT_EQ(units.GetCount(), 2) << "not a new project";
    CLogicProg& main = *units.GetHead();
    CLogicProg* pumps = units.GetAt(1);
    if (pumpsType < 0) {
        // A pumpsType below zero removes the second unit entirely.
        units.Take(pumps);
    } else {
        pumps->SetType(pumpsType);
        pumps->SetAddressLabel(pumpsLabel);
        pumps->SetName(pumpsName);
        pumps->SetIntData(pumpsPeriod);
        SetRungs(*pumps, {QStringLiteral("LD(%1) OUT(Y1)").arg(startUse)});
    }
    // With the defaults, the main program's second rung reads "LD(X0) CALL(P0)", and the
    // moreMainRungs follow the four fixed rungs.
    SetRungs(main, QStringList{QStringLiteral("LD(%1) LD(X1) OUT(Y0)").arg(startUse),
                               QStringLiteral("LD(%1) CALL(%2)").arg(startUse, call), QStringLiteral("LD(X1) CALL(P1)"),
                               QStringLiteral("LD(M0) CALL(P2)")} +
                       moreMainRungs);
    SetRungs(AddSubroutine(units, QStringLiteral("P1"), QStringLiteral("MIXER")),
             {QStringLiteral("LD(%1) CALL(%2)").arg(startUse, call), QStringLiteral("LD(X1) OUT(Y2)")});
    CLogicProg& guard = AddSubroutine(units, QStringLiteral("P2"), QStringLiteral("GUARD"));
    SetRungs(guard, {QStringLiteral("LD(%1) OUT(Y3)").arg(startUse), QStringLiteral("LD(X1) CALL(%1)").arg(call)});
    // GUARD is marked protected, and the assertion fails if SetPassword refuses kGuardPassword.
    guard.SetProtected(1);
    ASSERT_TRUE(guard.SetPassword(kGuardPassword));
    // Runs after all units exist, so the added subroutines are laid out too.
    for (CLogicProg* unit : units)
        LayOutOperands(document, *unit);
    // Marked modified so the save that follows writes the scene.
    document.SetModified();
}

QStringList OperandTexts(CMainFrame& frame) {
    std::vector<CLogicProg*> units;
    for (CLogicProg* unit : frame.GetCodeExtension()->GetProgramUnits().GetUnits())
        units.push_back(unit);
    // Sorted by address label in QString order, so P0 comes before P1 and P1 before P2.
    std::ranges::sort(units, {}, &CLogicProg::GetAddressLabel);
    QStringList texts;
    for (CLogicProg* unit : units) {
        int network = 0;
        for (CNetwork* shown : unit->GetNetworks()) {
            ++network;
            int element = 0;
            for (CLadderNode* node : shown->GetDiagram().GetNodes()) {
                // Nodes without operands are skipped and not counted, so element numbers count
                // only operand-bearing nodes; network, element and operand numbers all start at 1.
                if (node->GetOperands().IsEmpty())
                    continue;
                ++element;
                int operand = 0;
                for (CTextBox* box : node->GetOperands())
                    texts << QStringLiteral("%1 %2.%3.%4 %5")
                                 .arg(unit->GetAddressLabel())
                                 .arg(network)
                                 .arg(element)
                                 .arg(++operand)
                                 .arg(box->GetText());
            }
        }
    }
    return texts;
}
