/*
 * Supports the project-tree tests with a main frame that records its ladder-window, ladder-view
 * and context-menu calls instead of acting on them, and that can pick the model for the model
 * dialog. The fixture template registers the four document templates before the base SetUp builds
 * the frame. It then offers helpers that create a project, find tree items by kind and label, and
 * click them with real mouse events on the tree's viewport. Other helpers add program units,
 * networks and user instructions straight to the project, and the tests refill or rebuild the tree
 * afterwards.
 */
#pragma once
#include "codegen/CUserInst.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/CodeTemplate.h"
#include "shell/SymbolTableTemplate.h"
#include "shell/LadderTemplate.h"
#include "shell/usage/UsageTemplate.h"
#include "ladder/CNetwork.h"
#include "tests/ladder/DiagramStreamUtil.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/shell/ProjectCommandsFixture.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

// A main frame whose ladder windows, ladder seams and context menus are only recorded, and whose model dialog
// chooses the model of `chooseId` (0: the dialog runs).
class TreeFrame : public CMainFrame {
public:
    // Null tells the caller that no window is open for the unit; the recorded list decides, so
    // clearing `windows` makes every unit count as closed again.
    QObject* ActivateProgramUnitWindow(CLogicProg* unit) override { return windows.contains(unit) ? this : nullptr; }
    QObject* CreateProgramUnitWindow(CLogicProg* unit) override {
        windows << unit;
        return this;
    }
    // Forgets the recorded windows before the base class closes the documents, so a unit of a
    // closed project never counts as open.
    void CloseAllDocuments() override {
        windows.clear();
        CMainFrame::CloseAllDocuments();
    }
    // Each ladder-view call is only recorded, so tests compare node type ids, repaint counts,
    // located nodes and menu ids with what they expect.
    void InsertIntoActiveLadderView(int32_t nodeTypeId) override { inserted << nodeTypeId; }
    void RepaintActiveLadderView() override { ++repaints; }
    void LocateInLadder(const CLocateInfoNode& place) override { located << place.Node; }
    void ShowContextMenu(int menuId, const QPoint&) override { menus << menuId; }
    // With `chooseId` at 0 the real dialog runs; any other value is looked up in the catalog and
    // no dialog is shown.
    CDeviceType* ChooseDeviceType(const CDeviceTypeCollection& catalog, const CDeviceType* current) override {
        if (chooseId == 0)
            return CMainFrame::ChooseDeviceType(catalog, current);
        return catalog.FindDeviceType(chooseId);
    }

    QList<CLogicProg*> windows;
    QList<int32_t> inserted;
    int repaints = 0;
    QList<CLadderNode*> located;
    QList<int> menus;
    // Stays set across commands, so every later model choice, including a change by
    // double-clicking the device item, picks this model until a test sets it again.
    int32_t chooseId = 0;
};

// A frame of the given class with the application's four templates and its project tree.
template <class Frame> class ProjectTreeFixtureOf : public ProjectFrameFixture<Frame> {
protected:
    // Model ids looked up in the device catalog; the tests expect the first to give five
    // configuration pages and the second seven.
    static constexpr int32_t kModelWithoutCanOrEthernet = 3120;
    static constexpr int32_t kModelWithCanAndEthernet = 3140;

    void SetUp() override {
        ResourceLibrary& resources = this->resources;
        // The templates must be in place before the base SetUp builds the frame; tests index them
        // in this order, so templates[3] holds the usage documents.
        this->templates.push_back(std::make_unique<CMultiDocTemplate>(129, LadderTemplate::Classes(resources)));
        this->templates.push_back(std::make_unique<CMultiDocTemplate>(129, SymbolTableTemplate::Classes(resources)));
        this->templates.push_back(std::make_unique<CMultiDocTemplate>(129, CodeTemplate::Classes(resources)));
        this->templates.push_back(std::make_unique<CMultiDocTemplate>(129, UsageTemplate::Classes(resources)));
        ProjectFrameFixture<Frame>::SetUp();
        // A fixed window size keeps the tree's item rectangles, and so the click points, the same
        // from run to run.
        this->frame->resize(1200, 800);
    }

    // The asserts end only this helper, so a caller keeps running even if the project failed to
    // load.
    void NewProjectOf(int32_t modelId) {
        this->frame->chooseId = modelId;
        ASSERT_TRUE(this->frame->Router().Execute(ProjectCommands::kNewProject));
        ASSERT_TRUE(this->frame->IsProjectLoaded());
    }

    CProjectTreeCtrl& Tree() const { return *this->frame->ProjectTree(); }
    // Null when no project is loaded, since closing the project leaves the tree with no top-level
    // item.
    QTreeWidgetItem* Root() const { return Tree().topLevelItem(0); }
    // The first item of that kind in the tree, depth first.
    QTreeWidgetItem* Find(CProjectTreeCtrl::ItemKind kind, const QString& text = {}) const {
        // Walks every item in pre-order, expanded or not; an empty `text` matches any label, so
        // the first item of the kind wins.
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
            if (CProjectTreeCtrl::KindOf(**it) == kind && (text.isEmpty() || (*it)->text(0) == text))
                return *it;
        return nullptr;
    }
    static QStringList ChildTexts(const QTreeWidgetItem* item) {
        QStringList texts;
        // A null item gives an empty list, so a missing folder shows up as a list mismatch instead
        // of a crash.
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // A point on the item's label, with the item scrolled into view.
    QPoint LabelPoint(QTreeWidgetItem* item) const {
        // Scrolling first puts the row inside the viewport, so the point 12 pixels in from the
        // row's left edge lands on a visible row.
        Tree().scrollToItem(item);
        const QRect row = Tree().visualItemRect(item);
        return QPoint(row.left() + 12, row.center().y());
    }
    void Click(QTreeWidgetItem* item) { QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, LabelPoint(item)); }
    // A single click comes first, as from a real mouse, so the item is already current when the
    // double-click arrives.
    void DoubleClick(QTreeWidgetItem* item) {
        Click(item);
        QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, LabelPoint(item));
    }
    // A right click is what reaches the frame's ShowContextMenu override and its `menus` record.
    void RightClick(QTreeWidgetItem* item) {
        QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, LabelPoint(item));
    }
    CodeProjectExtension& Code() const { return *this->frame->GetCodeExtension(); }
    CLogicProg* AddUnit(int type, const QString& label, const QString& name) {
        // The unit is built outside the tree and appended to the project's unit list; its place in
        // that list is not its place in the tree, which sorts units itself.
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(type);
        unit->SetAddressLabel(label);
        unit->SetName(name);
        unit->InitNew();
        return this->Units().AddTail(std::move(unit));
    }
    // Appends a network holding the rung of the text form (see RungBuilder) to the unit.
    static CNetwork* AddNetwork(CLogicProg& unit, const QString& rung) {
        // Copies the rung by storing the built diagram and loading the stored form into the
        // network's own diagram; inserting at the network count appends it, so it becomes the
        // unit's last network.
        auto network = std::make_unique<CNetwork>();
        DiagramStream::Load(network->GetDiagram(), DiagramStream::Store(*RungBuilder::Build(rung)));
        CNetwork* added = network.get();
        unit.InsertNetworkAt(unit.GetNetworkCount(), std::move(network));
        return added;
    }
    CUserInst* AddUserInst(const QString& name, bool pulse) {
        auto inst = std::make_unique<CUserInst>();
        inst->SetName(name);
        // The comment is the name with a fixed suffix, which is why tests look such items up as
        // the name, a colon and the name with that suffix.
        inst->SetComment(name + QStringLiteral("说明"));
        inst->SetPulse(pulse);
        inst->InitSource();
        CUserInst* added = Code().GetUserCode().UserInsts().AddUserInst(std::move(inst));
        // Registering gives the instruction the node type id that inserting and dragging use;
        // UnregisterTypes takes it away again.
        added->RegisterTypes(Code().GetTypeTables());
        return added;
    }
};

// The tree tests' fixture, on the recording frame.
using ProjectTreeFixture = ProjectTreeFixtureOf<TreeFrame>;
