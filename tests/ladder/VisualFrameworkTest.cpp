/*
 * Tests the visual entity framework. A model turns an entity's layout rect and scale into a
 * display rect and hit-tests it. Edit commands and their enabled state pass from a container model
 * down the chain of active children to the deepest entity's model. Deselecting or replacing an
 * active child clears selection below it. Points and rects add up through parents. Text boxes and
 * primitives take their models from the installed project. Chain builds the unit, network and node
 * hierarchy that the command and selection tests share.
 */
#include "StubLadderHost.h"
#include "ladder/CDrawRect.h"
#include "ladder/CTextBox.h"
#include "ladder/CVisualEntity.h"
#include "ladder/CVisualModel.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An entity whose model is given, as a unit, network or node would find theirs.
class ChainEntity : public CVisualEntity {
public:
    explicit ChainEntity(const CVisualModel* model) : m_model(model) {}
    const CVisualModel* GetModel() const override { return m_model; }

private:
    const CVisualModel* m_model;
};

// The deepest model of a chain: it records the commands it receives and enables only 1035.
class RecordingModel : public CVisualModel {
public:
    // One received command, kept so the test can check which entity, code and parameter arrived.
    struct Call {
        const CVisualEntity* entity;
        int code;
        EditCommandParam param;
    };

    // Accepts every command. The record is mutable because OnCommand is const.
    bool OnCommand(CVisualEntity* entity, QWidget*, int code, const EditCommandParam& param) const override {
        calls.push_back({entity, code, param});
        return true;
    }
    // Only Delete reports enabled, so the container's differing answers for Delete and Paste show
    // that the query reached this model.
    bool IsCommandEnabled(CVisualEntity*, int code) const override { return code == EditCommand::Delete; }

    mutable std::vector<Call> calls;
};

// Unit -> network -> node, each the active child of the one above and selected.
struct Chain {
    // All three start selected and linked as active children, so the selection tests can see what
    // a later call clears.
    Chain() {
        network.SetParent(&unit);
        node.SetParent(&network);
        unit.SetActiveChild(&network);
        network.SetActiveChild(&node);
        unit.Select();
        network.Select();
        node.Select();
    }

    // The unit and the network share this model, which passes commands on. Only the node's model
    // records them.
    CVisualModel containerModel;
    RecordingModel nodeModel;
    ChainEntity unit{&containerModel};
    ChainEntity network{&containerModel};
    ChainEntity node{&nodeModel};
};

} // namespace

TEST(VisualModel, DisplayRectScalesAndTruncatesAndHitTestLeavesOutRightAndBottom) {
    const CVisualModel model;
    struct Case {
        CRect layout;
        double sx, sy;
        CRect display;
    } cases[] = {
        {{0, 0, 3, 3}, 1.5, 1.5, {0, 0, 4, 4}},
        {{10, 20, 30, 40}, 1.0, 1.0, {10, 20, 30, 40}},
        {{-3, -3, 3, 3}, 1.5, 0.5, {-4, -1, 4, 1}}, // toward zero on both sides
        {{5, 5, 7, 9}, 0.3, 2.0, {1, 10, 2, 18}},
        {{0, 0, 100, -100}, 337 / 100.0, 0.29, {0, 0, 337, -29}}, // a percent of a whole width stays whole
    };
    // Each coordinate is multiplied by its scale and truncated. For example, 3 × 1.5 = 4.5 gives
    // 4, and 5 × 0.3 = 1.5 gives 1 while 7 × 0.3 = 2.1 gives 2.
    for (const Case& c : cases) {
        CVisualEntity entity;
        entity.SetLayoutRect(c.layout);
        entity.SetScale(c.sx, c.sy);
        model.UpdateDisplayRect(&entity);
        EXPECT_EQ(entity.GetDisplayRect(), c.display);
    }

    // The display rect (10,20)-(30,40) contains x from 10 to 29 and y from 20 to 39. Its right and
    // bottom edges fall outside, as do points one pixel left of it or above it.
    CVisualEntity entity;
    entity.SetDisplayRect(CRect(10, 20, 30, 40));
    struct Hit {
        int x, y;
        bool inside;
    } hits[] = {{10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false}, {9, 25, false}, {15, 19, false}};
    for (const Hit& h : hits)
        EXPECT_EQ(model.HitTest(&entity, h.x, h.y), h.inside) << h.x << "," << h.y;
    // A null entity misses every hit test. Updating a null entity's rect is called only to show
    // that it returns.
    EXPECT_FALSE(model.HitTest(nullptr, 15, 25));
    model.UpdateDisplayRect(nullptr);
}

TEST(VisualModel, CommandsTravelDownTheActiveChainToTheDeepestEntity) {
    Chain chain;
    CDragDropDataObject* noDrag = nullptr;
    // Both commands go to the unit's container model, which hands them to the node, the deepest
    // active entity. The parameter arrives unchanged, as an int for TypeCharacter.
    EXPECT_TRUE(chain.containerModel.OnCommand(&chain.unit, nullptr, EditCommand::Drop, noDrag));
    EXPECT_TRUE(chain.containerModel.OnCommand(&chain.unit, nullptr, EditCommand::TypeCharacter, int('a')));
    ASSERT_EQ(chain.nodeModel.calls.size(), 2u);
    EXPECT_EQ(chain.nodeModel.calls[0].entity, &chain.node);
    EXPECT_EQ(chain.nodeModel.calls[0].code, EditCommand::Drop);
    EXPECT_EQ(chain.nodeModel.calls[1].code, EditCommand::TypeCharacter);
    EXPECT_EQ(std::get<int>(chain.nodeModel.calls[1].param), 'a');

    EXPECT_TRUE(chain.containerModel.IsCommandEnabled(&chain.unit, EditCommand::Delete));
    EXPECT_FALSE(chain.containerModel.IsCommandEnabled(&chain.unit, EditCommand::Paste));
    EXPECT_EQ(chain.unit.GetDeepestActiveChild(), &chain.node);

    // The chain ends where an entity has no active child.
    chain.network.SetActiveChild(nullptr);
    // With the network's active child cleared, the chain stops at the network. Its container model
    // answers false and the node records nothing new.
    EXPECT_FALSE(chain.containerModel.OnCommand(&chain.unit, nullptr, EditCommand::Delete, {}));
    EXPECT_FALSE(chain.containerModel.IsCommandEnabled(&chain.unit, EditCommand::Delete));
    EXPECT_EQ(chain.nodeModel.calls.size(), 2u);
    // A null entity fails as well.
    EXPECT_FALSE(chain.containerModel.OnCommand(nullptr, nullptr, EditCommand::Delete, {}));
}

TEST(VisualModel, TextBoxAndPrimitiveWithoutActiveChildAnswerFalse) {
    StubLadderHost host;
    CTextBox box;
    CDrawRect primitive(CRect(0, 0, 10, 10));
    // While the stub host is installed, both entities have models. With no active child they have
    // nothing to forward to, so both queries answer false.
    for (CVisualEntity* entity : std::initializer_list<CVisualEntity*>{&box, &primitive}) {
        ASSERT_NE(entity->GetModel(), nullptr);
        EXPECT_FALSE(entity->GetModel()->OnCommand(entity, nullptr, EditCommand::Delete, {}));
        EXPECT_FALSE(entity->GetModel()->IsCommandEnabled(entity, EditCommand::Copy));
    }
}

TEST(VisualEntity, DeselectClearsTheWholeActiveChain) {
    Chain chain;
    // Deselecting the top entity clears the selection and the active-child link at every level
    // below it.
    chain.unit.Deselect();
    for (const CVisualEntity* e : {&chain.unit, &chain.network, &chain.node}) {
        EXPECT_EQ(e->GetSelectState(), CVisualEntity::NotSelected);
        EXPECT_EQ(e->GetActiveChild(), nullptr);
    }
}

TEST(VisualEntity, ReplacingTheActiveChildDeselectsThePreviousOneOnly) {
    Chain chain;
    ChainEntity other(&chain.containerModel);
    // Switching the unit's active child deselects the whole old branch, network and node. It does
    // not select the new child.
    chain.unit.SetActiveChild(&other);
    EXPECT_EQ(chain.network.GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_EQ(chain.network.GetActiveChild(), nullptr);
    EXPECT_EQ(chain.node.GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_EQ(other.GetSelectState(), CVisualEntity::NotSelected); // callers select it themselves
    EXPECT_EQ(chain.unit.GetActiveChild(), &other);

    other.Select();
    chain.unit.SetActiveChild(&other); // the same child stays selected
    EXPECT_EQ(other.GetSelectState(), CVisualEntity::Selected);
    EXPECT_TRUE(chain.unit.SelectInRect(CRect(0, 0, 1, 1)));
}

TEST(VisualEntity, DocumentPointsUseLayoutRectsAndAbsoluteRectsUseDisplayRects) {
    Chain chain;
    chain.unit.SetLayoutRect(CRect(1, 2, 500, 500));
    chain.network.SetLayoutRect(CRect(10, 20, 400, 100));
    chain.node.SetLayoutRect(CRect(100, 200, 140, 260));
    CPoint point(5, 6); // relative to the node's parent
    chain.node.ToDocumentPoint(point);
    EXPECT_EQ(point, CPoint(16, 28));

    chain.unit.SetDisplayRect(CRect(2, 4, 1000, 1000));
    chain.network.SetDisplayRect(CRect(20, 40, 800, 200));
    chain.node.SetDisplayRect(CRect(200, 400, 280, 520));
    CRect absolute;
    // The absolute rect adds the parents' display origins to the node's own rect: 200 + 20 + 2 =
    // 222 and 400 + 40 + 4 = 444. The size of 80 × 120 is kept.
    EXPECT_TRUE(chain.node.GetAbsoluteDisplayRect(absolute));
    EXPECT_EQ(absolute, CRect(222, 444, 302, 564));
    // A top-level entity's absolute rect is its own display rect.
    EXPECT_TRUE(chain.unit.GetAbsoluteDisplayRect(absolute));
    EXPECT_EQ(absolute, CRect(2, 4, 1000, 1000));
}

TEST(VisualEntity, ModelsComeFromTheInstalledProjectOnly) {
    CTextBox box;
    CDrawRect primitive(CRect(0, 0, 1, 1));
    // With no project installed, or with one lacking the ladder, these entities have no model.
    EXPECT_EQ(box.GetModel(), nullptr);
    EXPECT_EQ(primitive.GetModel(), nullptr);
    EXPECT_EQ(CVisualEntity().GetModel(), nullptr);
    {
        CProjectManager withoutLadder;
        ProjectManagerScope scope(&withoutLadder);
        EXPECT_EQ(box.GetModel(), nullptr);
    }
    {
        // While the stub host lives, the models come from its model set. Once the host is
        // destroyed they are null again.
        StubLadderHost host;
        EXPECT_EQ(box.GetModel(), &host.models.GetTextBoxModel());
        EXPECT_EQ(primitive.GetModel(), &host.models.GetDrawRectModel());
    }
    EXPECT_EQ(box.GetModel(), nullptr);
}
