/*
 * Sets up find-and-replace tests. The constructor registers the symbol Start for M0 and installs a
 * string loader for the undo-step name and the end-of-program question, and the destructor removes
 * that loader again. MakeUnit builds a unit with one network per rung text. Selection reads back
 * where the unit's chain of active children points.
 */
#include "FindReplaceFixture.h"

#include "RungBuilder.h"
#include "ladder/FindStringIds.h"
#include "platform/PromptPort.h"

FindReplaceFixture::FindReplaceFixture() {
    project.host.symbols.insert(QStringLiteral("M0"), QStringLiteral("Start"));
    PromptPort::SetStringLoader([](int id) {
        switch (id) {
        case FindStringId::ChangeElement:
            return QStringLiteral("修改元件参数");
        case FindStringId::EndOfProgram:
            return QStringLiteral("已到程序末尾，是否从程序开始处重新查找？");
        default:
            // Any other string id loads as an empty string.
            return QString();
        }
    });
}

FindReplaceFixture::~FindReplaceFixture() {
    PromptPort::ResetStringLoader();
}

std::unique_ptr<CLogicProg> FindReplaceFixture::MakeUnit(std::initializer_list<const char*> rungs) {
    auto unit = std::make_unique<CLogicProg>();
    for (const char* rung : rungs) {
        auto network = std::make_unique<CNetwork>();
        RungBuilder::Fill(network->GetDiagram(), QString::fromLatin1(rung));
        unit->InsertNetworkAt(unit->GetNetworkCount(), std::move(network));
    }
    return unit;
}

QString FindReplaceFixture::Selection(CLogicProg& unit) {
    auto* network = dynamic_cast<CNetwork*>(unit.GetActiveChild());
    // Only a network whose active child is its diagram counts; a selection held by any other child
    // of the network gives an empty result.
    if (!network || network->GetActiveChild() != &network->GetDiagram())
        return {};
    auto* node = dynamic_cast<CLadderNode*>(network->GetDiagram().GetActiveChild());
    if (!node || node->GetOperands().IsEmpty())
        return {};
    QString operand = QStringLiteral("-");
    int index = 0;
    // An operand's index is reported only when it is the node's active child and also in the
    // Selected state; otherwise "-" stays.
    for (CTextBox* box : node->GetOperands()) {
        if (box == node->GetActiveChild() && box->GetSelectState() == CVisualEntity::Selected)
            operand = QString::number(index);
        ++index;
    }
    return QStringLiteral("%1/%2/%3")
        .arg(unit.GetNetworkNumber(network))
        .arg(node->GetOperands().GetHead()->GetText(), operand);
}
