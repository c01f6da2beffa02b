#include "CatalogLadderProject.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFixed.h"
#include "tests/resources/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Two units a character: an operand text of n characters measures 2n + 10.
class NodeMeasure : public testing::Test {
protected:
    // The node of the type with the operand texts, measured by its model.
    std::unique_ptr<CLadderNode> Measured(int nodeTypeId, const QStringList& operands) {
        auto node = std::make_unique<CLadderNode>(nodeTypeId);
        node->Init();
        qsizetype next = 0;
        for (CTextBox* box : node->GetOperands())
            box->SetText(next < operands.size() ? operands[next++] : QString());
        project.host.models.FindModel(nodeTypeId)->Measure(node.get(), &dc);
        return node;
    }
    static QString Wide(int width) { return QString((width - 10) / 2, u'A'); } // no operand: stays as it is

    CatalogLadderProject project;
    TextMeasurerFixed measurer{2, 16};
    CDC dc{nullptr, measurer};
};

QString Rects(const CLadderNode& node) {
    QStringList rects;
    for (const CTextBox* box : node.GetOperands()) {
        const CRect& r = box->GetLayoutRect();
        EXPECT_EQ(box->GetDisplayRect(), r);
        rects.append(QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
    }
    return rects.join(u' ');
}

TEST_F(NodeMeasure, MarginsAndOperandPlacesFollowTheType) {
    const struct {
        int type;
        QStringList operands;
        int left, right;
        const char* rects;
    } cases[] = {
        // contacts and coils with their operand above: a narrow and a wide operand keep 10 and 10
        {1, {Wide(24)}, 10, 10, "2,2,58,18"},
        {1, {Wide(60)}, 10, 10, "2,2,58,18"},
        {1, {Wide(100)}, 30, 30, "2,2,98,18"},
        {3, {QStringLiteral("Y0")}, 10, 10, "2,2,68,18"},
        // MC: the nesting level above, the output below the right end
        {6, {QStringLiteral("N0"), QStringLiteral("Y0")}, 0, 80, "2,2,78,18 82,42,157,58"},
        {6, {Wide(100), QStringLiteral("Y0")}, 10, 80, "2,2,98,18 92,42,167,58"},
        {7, {QStringLiteral("N0")}, 0, 0, "2,2,78,18"},
        // timer and counter: the set value below the left end, left of the symbol
        {27, {QStringLiteral("T0"), QStringLiteral("K10")}, 80, 0, "82,2,157,18 3,42,78,58"},
        {28, {QStringLiteral("C0"), Wide(100)}, 100, 0, "102,2,177,18 3,42,98,58"},
        {28, {Wide(200), QStringLiteral("K1")}, 80, 60, "22,2,217,18 3,42,78,58"},
        // comparisons: both operands over the whole width
        {29, {QStringLiteral("D0"), QStringLiteral("K5")}, 15, 15, "2,2,68,18 2,40,68,58"},
        {33, {QStringLiteral("D0"), Wide(100)}, 30, 30, "2,2,98,18 2,40,98,58"},
        // no operands
        {8, {}, 10, 10, ""},
        {26, {}, 10, 10, ""},
        // a box: inputs left of the symbol in rows 40-55 and 60-75, the output right of it
        {210,
         {QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("D2")},
         45,
         45,
         "2,40,43,55 2,60,43,75 92,40,133,55"},
        {210, {Wide(60), QStringLiteral("D1"), Wide(70)}, 60, 70, "2,40,58,55 2,60,58,75 107,40,173,55"},
    };
    for (const auto& c : cases) {
        const auto node = Measured(c.type, c.operands);
        EXPECT_EQ(node->GetLeftMargin(), c.left) << c.type << " " << c.operands.join(u',').toStdString();
        EXPECT_EQ(node->GetRightMargin(), c.right) << c.type << " " << c.operands.join(u',').toStdString();
        EXPECT_EQ(Rects(*node), QLatin1String(c.rects)) << c.type << " " << c.operands.join(u',').toStdString();
    }
}

TEST_F(NodeMeasure, OperandTextsAreBroughtIntoTheirDisplayForm) {
    const auto contact = Measured(1, {QStringLiteral("x010")});
    EXPECT_EQ(contact->GetOperands().GetHead()->GetText(), QStringLiteral("X10"));
    const auto empty = Measured(1, {QString()});
    EXPECT_EQ(empty->GetOperands().GetHead()->GetText(), QStringLiteral("????"));
    const auto invalid = Measured(1, {QStringLiteral("D0")}); // no bit operand: left as typed
    EXPECT_EQ(invalid->GetOperands().GetHead()->GetText(), QStringLiteral("D0"));
}

TEST_F(NodeMeasure, RailsJunctionsAndTypesWithoutAModel) {
    CLadderNode rail(NodeTypeId::RightRail);
    rail.SetRightMargin(7);
    project.host.models.FindModel(NodeTypeId::RightRail)->Measure(&rail, &dc);
    EXPECT_EQ(rail.GetLeftMargin(), 30);
    EXPECT_EQ(rail.GetRightMargin(), 7);

    CLadderNode junction(NodeTypeId::Junction);
    junction.SetLeftMargin(3);
    project.host.models.FindModel(NodeTypeId::Junction)->Measure(&junction, &dc);
    EXPECT_EQ(junction.GetLeftMargin(), 3);

    // An instruction the model has no type for measures like a contact without its operands.
    const auto unknown = Measured(9999, {QStringLiteral("D0")});
    EXPECT_EQ(unknown->GetLeftMargin(), 10);
    EXPECT_EQ(unknown->GetRightMargin(), 10);
    EXPECT_EQ(project.host.models.FindModel(9999)->GetSymbolWidth(), 40);
}

} // namespace
