/*
 * Tests get a program unit holding one network built from rung text, and short calls for working
 * on it. They can find nodes by operand, activate them, and send edit or insert commands through
 * the diagram model with no view. They can read back the tree text, the active node, the stored
 * network bytes and the undo count. The constructor installs a string loader filled from two
 * tab-separated tables and then loads an empty rung. Load replaces the whole unit, so node
 * pointers taken earlier refer to freed nodes afterwards.
 */
#include "LadderEditFixture.h"

#include "BranchTreeText.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/NetworkStream.h"
#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"
#include "project/CLadderNodeType.h"

#include <QFile>
#include <QHash>
#include "tests/support/TestPaths.h"

LadderEditFixture::LadderEditFixture() {
    QHash<int, QString> texts;
    // The editing texts, and the view's, where the names of the parallel steps live.
    for (const char* name : {"ladderedit", "ladderview"}) {
        QFile table(TestPaths::Source(u"/resources/pelmira/strings/%1.tsv").arg(QLatin1String(name)));
        if (!table.open(QIODevice::ReadOnly))
            continue;
        // Each line is "id<TAB>text". A line with no tab, or a tab in the first column, is
        // skipped, and a later line with the same id replaces the earlier one, so the view's table
        // wins over the editing one.
        for (const QByteArray& line : table.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0)
                texts.insert(line.left(tab).toInt(), QString::fromUtf8(line.mid(tab + 1)));
        }
    }
    // The hash is captured by value, so the loader keeps its own copy after the constructor
    // returns.
    PromptPort::SetStringLoader([texts](int id) { return texts.value(id); });
    Load(QString());
}

void LadderEditFixture::Load(const QString& rung) {
    // Assigning a new unit destroys the old unit, its network and its undo history.
    unit = std::make_unique<CLogicProg>();
    unit->InsertNetworkAt(0, MakeNetwork(QStringLiteral("n"), rung));
}

CLadderDiagram& LadderEditFixture::Diagram() {
    return unit->GetNetworkAt(0)->GetDiagram();
}

const CLadderDiagramModel& LadderEditFixture::Model() {
    return project.host.models.GetLadderDiagramModel();
}

CLadderNode* LadderEditFixture::Find(const QString& target) {
    CLadderDiagram& diagram = Diagram();
    // "J:last" is tested before the "J:" prefix; otherwise it would search for an element whose
    // operand is "last".
    if (target == QStringLiteral("J:last"))
        return diagram.GetRightRail().GetLeft();
    if (target == QStringLiteral("W")) {
        for (CLadderNode* node : diagram.GetNodes()) {
            // The first empty wire in node-list order.
            if (node->GetNodeTypeId() == NodeTypeId::EmptyWire)
                return node;
        }
        return nullptr;
    }
    if (target.startsWith(QStringLiteral("J:"))) {
        CLadderNode* element = RungBuilder::ElementOf(diagram, target.mid(2));
        return element ? element->GetLeft() : nullptr;
    }
    return RungBuilder::ElementOf(diagram, target);
}

void LadderEditFixture::Activate(const QString& target) {
    CLadderNode* node = Find(target);
    // ASSERT_NE in a void helper returns only from this helper, so the test goes on after a
    // failure with nothing activated.
    ASSERT_NE(node, nullptr) << target.toStdString();
    Diagram().SetActiveChild(node);
    node->Select();
}

bool LadderEditFixture::Command(int code) {
    // The command is sent with no view and an empty argument, and its result is returned as is.
    return Model().OnCommand(&Diagram(), nullptr, code, {});
}

bool LadderEditFixture::InsertNode(int nodeTypeId) {
    // The type is looked up in the project manager's configuration and passed to the model as the
    // InsertNode argument.
    const CLadderNodeType* type = GetProjectManager()->GetConfigCollection().LadderNodeTypeTable.FindLadderNodeType(nodeTypeId);
    return Model().OnCommand(&Diagram(), nullptr, EditCommand::InsertNode, type);
}

QString LadderEditFixture::Tree() {
    // The tree is rebuilt first, so the text reflects every edit made since the last rebuild.
    Diagram().RebuildBranchTree();
    return BranchTreeText(Diagram().GetRoot());
}

QString LadderEditFixture::Active() {
    // The active child may be null or not a CLadderNode; both give "".
    const auto* node = dynamic_cast<const CLadderNode*>(Diagram().GetActiveChild());
    if (!node)
        return QString();
    if (node->IsJunction())
        return QStringLiteral("J");
    return node->GetOperands().IsEmpty() ? QStringLiteral("-") : node->GetOperands().GetHead()->GetText();
}

QByteArray LadderEditFixture::Bytes() {
    // The whole network is written with NetworkStream, so comparing bytes checks every part it
    // stores.
    return NetworkStream::WriteNetwork(*unit->GetNetworkAt(0));
}

qsizetype LadderEditFixture::UndoCount() {
    return unit->GetCommandManager().GetUndoCount();
}
