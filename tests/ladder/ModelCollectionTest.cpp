/*
 * Tests CModelCollection, which holds one node model per type ID. A build puts seven structural
 * models first and then the type table's entries. FindModel falls back to one shared
 * unknown-element model for any ID it lacks. RemoveModel and AppendModel edit the list in place.
 */
#include "RenderCanvas.h"
#include "StubLadderHost.h"
#include "ladder/CBranchModels.h"
#include "ladder/CLadderNode.h"
#include "ladder/CModelCollection.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads the models in the collection's own order, so tests compare order as well as content.
std::vector<int> Ids(const CModelCollection& models) {
    std::vector<int> ids;
    for (const auto& model : models.GetNodeModels())
        ids.push_back(model->GetNodeTypeId());
    return ids;
}

// The pairs go to Add in order with nothing filtered here, so duplicate IDs reach the collection
// as given.
CLadderNodeTypeTable Table(std::initializer_list<std::pair<int, const char*>> types) {
    CLadderNodeTypeTable table;
    for (const auto& [id, name] : types) {
        auto type = std::make_unique<CLadderNodeType>();
        type->ID = id;
        type->Name = name;
        table.Add(std::move(type));
    }
    return table;
}

// A model's table: two contacts, a coil and a box, in catalog order.
const CLadderNodeTypeTable nodeTypes = Table({{1, "LD"}, {2, "LDI"}, {3, "OUT"}, {47, "ADD"}});

} // namespace

TEST(ModelCollection, BuildPutsTheStructuralModelsFirstThenTheTableInOrder) {
    CModelCollection models;
    models.BuildNodeModels(nodeTypes);
    // IDs 1000 to 1006 come first whatever the table holds; 1005 is a series branch model and 1006
    // a parallel one.
    EXPECT_EQ(Ids(models), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1, 2, 3, 47}));
    EXPECT_NE(dynamic_cast<const CSeriesBranchModel*>(models.FindModel(1005)), nullptr);
    EXPECT_NE(dynamic_cast<const CParallelBranchModel*>(models.FindModel(1006)), nullptr);
    EXPECT_EQ(models.FindModel(47)->GetName(), "ADD");
    EXPECT_EQ(models.FindModel(1000)->GetName(), "");

    // A rebuild replaces every model.
    models.BuildNodeModels(Table({{5, "LDP"}, {5, "again"}, {1004, "rail"}}));
    // The second entry with ID 5 and the entry reusing structural ID 1004 add no model: only the
    // first of each ID is kept, with its name.
    EXPECT_EQ(Ids(models), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 5}));
    EXPECT_EQ(models.FindModel(5)->GetName(), "LDP");
}

TEST(ModelCollection, StructuralSymbolsAreBuiltInPercentOfTheNode) {
    CModelCollection models;
    // An empty table still yields the structural models, whose line coordinates run 0 to 100 as
    // fractions of the node's rectangle.
    models.BuildNodeModels(CLadderNodeTypeTable());
    struct Case {
        int id;
        int width, height;
        CRect line;
    } cases[] = {
        {NodeTypeId::Junction, 30, 20, {0, 50, 100, 50}},  {NodeTypeId::LinkNode, 5, 5, {0, 0, 0, 100}},
        {NodeTypeId::EmptyWire, 30, 20, {0, 50, 100, 50}}, {NodeTypeId::LeftRail, 10, 75, {100, 0, 100, 100}},
        {NodeTypeId::RightRail, 10, 75, {0, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        const CLadderNodeModel* model = models.FindModel(c.id);
        EXPECT_EQ(model->GetSymbolWidth(), c.width) << c.id;
        EXPECT_EQ(model->GetSymbolHeight(), c.height) << c.id;
        ASSERT_EQ(model->GetPrimitives().size(), 1u) << c.id;
        const CDrawRect& line = *model->GetPrimitives().front();
        EXPECT_EQ(line.GetShape(), CDrawRect::Line);
        EXPECT_EQ(line.GetLayoutRect(), c.line);
        EXPECT_EQ(line.GetPen().color, RGB(0, 0, 0));
        EXPECT_EQ(line.GetPen().width, CPoint(2, 1));
    }
    EXPECT_TRUE(models.FindModel(NodeTypeId::ParallelBranch)->GetPrimitives().empty());
}

TEST(ModelCollection, UnknownIdsGetTheUnknownElementModelNotAnotherInstruction) {
    CModelCollection models;
    // The fallback exists before any build and survives the later build as the same object, so its
    // pointer is compared across it.
    const CLadderNodeModel* unknown = models.FindModel(3);
    ASSERT_NE(unknown, nullptr); // even with an empty list
    models.BuildNodeModels(nodeTypes);
    for (const int id : {0, 4, 999, 2001, -1})
        EXPECT_EQ(models.FindModel(id), unknown) << id;
    EXPECT_NE(models.FindModel(47), unknown);
    EXPECT_GT(unknown->GetSymbolWidth(), 0); // laid out like an element, so it stays visible
}

TEST(ModelCollection, UnknownElementIsDrawnAsAVisibleMark) {
    StubLadderHost host;
    CLadderNode node(12345);
    node.SetDisplayRect(CRect(10, 10, 50, 70));
    RenderCanvas canvas(100, 80);
    // ID 12345 has no model, so the fallback draws into the display rectangle (10,10)-(50,70): red
    // reaches its last pixel (49,69) but not (50,70).
    host.models.FindModel(12345)->Draw(&node, &canvas.Dc());
    const QImage& image = canvas.Finish();
    EXPECT_TRUE(RenderCanvas::IsColor(image, 10, 10, RGB(255, 0, 0)));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 49, 69, RGB(255, 0, 0)));
    EXPECT_TRUE(RenderCanvas::HasColor(image, CRect(13, 13, 47, 67), RGB(255, 0, 0))); // the "???" inside
    EXPECT_TRUE(RenderCanvas::IsColor(image, 50, 70, RGB(255, 255, 255)));
}

TEST(ModelCollection, RemoveAndAppendKeepOneModelPerId) {
    CModelCollection models;
    models.BuildNodeModels(nodeTypes);
    const std::vector<int> before = Ids(models);
    // Removing an absent ID still reports success and changes nothing.
    EXPECT_TRUE(models.RemoveModel(4242)); // nothing to remove
    EXPECT_EQ(Ids(models), before);

    EXPECT_TRUE(models.RemoveModel(2));
    EXPECT_EQ(Ids(models), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1, 3, 47}));
    // After removal, ID 2 falls back to the unknown model like any ID never added.
    EXPECT_EQ(models.FindModel(2), models.FindModel(4242));

    auto userInstruction = std::make_unique<CLadderNodeModel>(2001);
    userInstruction->SetName("MYFB");
    EXPECT_TRUE(models.AppendModel(std::move(userInstruction)));
    EXPECT_EQ(models.FindModel(2001)->GetName(), "MYFB");
    // A second model with an existing ID and a null model are both refused, leaving eleven models
    // with the appended one last.
    EXPECT_FALSE(models.AppendModel(std::make_unique<CLadderNodeModel>(2001)));
    EXPECT_FALSE(models.AppendModel(nullptr));
    EXPECT_EQ(Ids(models).back(), 2001);
    EXPECT_EQ(Ids(models).size(), 11u);
}
