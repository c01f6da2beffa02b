// The project tree in the main frame: its items, clicks, context menus, drag data and the model change.
#include "codegen/ui/CodeEditorSet.h"
#include "config/model/BDBoardSettings.h"
#include "config/model/ModuleSlotTable.h"
#include "ladder/CLadderNode.h"
#include "ladder/CNetwork.h"
#include "ladder/LadderModelDrag.h"
#include "shell/ProjectContentCommands.h"
#include "shell/usage/CGEUseStatusTopView.h"
#include "shell/usage/CGEUseStatusView.h"
#include "tests/pmwconv/PmwImage.h"
#include "tests/shell/ProjectTreeFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <algorithm>

using Kind = CProjectTreeCtrl::ItemKind;

TEST_F(ProjectTreeFixture, RootHoldsTheProjectInTheFixedOrder) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), Document().GetName());
    EXPECT_TRUE(Root()->font(0).bold());
    // Seven children in a fixed order: the device item named by the model, then six folders titled
    // by resource texts.
    EXPECT_EQ(ChildTexts(Root()), (QStringList{QStringLiteral("QX3-16MR"), Text(678), Text(701), Text(693), Text(692),
                                               Text(687), Text(683)}));
    // Only the first two items of the folder are checked: the USER.C and USER.H items of the new
    // project.
    EXPECT_EQ(ChildTexts(Find(Kind::UserInstFolder)).mid(0, 2), (QStringList{Text(702), Text(703)}));
    // The library folder holds 14 categories; the first, titled by text 535, is the one the
    // double-click and drag tests take a built-in element from.
    EXPECT_EQ(ChildTexts(Find(Kind::LibraryFolder)).size(), 14);
    EXPECT_EQ(Find(Kind::LibraryFolder)->child(0)->text(0), Text(535));

    // Closing the project empties the tree.
    prompts.AnswerMessageBox(IDNO);
    // The close asks a question first, which the queued IDNO answers.
    ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
}

// An import brings no C files; the project adds USER.H and USER.C as it is first written, and the tree shows them
// then: in the user-instruction folder, and in the user C code folder that adding a source file brought up.
TEST_F(ProjectTreeFixture, ImportedProjectShowsItsUserFilesOnceSaved) {
    // The listing's lines end in CRLF.
    const QString listing = WriteWork(QStringLiteral("prog.lst"), "LD X0\r\nOUT Y0\r\n");
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"IL listing", listing},
        {"PMW project", PmwImage().Program("00 24 00 C5 0F 00").WriteTo(work.path(), QStringLiteral("plant.pmw"))},
    };
    // Set once: both imports choose the same model through the frame's dialog override.
    frame->chooseId = kModelWithoutCanOrEthernet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.AnswerFileDialog(c.path);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kImportProject));
        ASSERT_TRUE(frame->IsProjectLoaded());
        // Right after the import the user-instruction folder is empty, as the import brings no C
        // files.
        EXPECT_EQ(ChildTexts(Find(Kind::UserInstFolder)), QStringList());
        // The add-source dialog is driven through its name field, found by object name; Return
        // accepts it.
        prompts.DriveDialog([](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("c1045"));
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, QStringLiteral("motor"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kAddSourceFile));
        EXPECT_EQ(ChildTexts(Find(Kind::SourceFolder)), QStringList{QStringLiteral("motor.c")});

        // The save asks for a location; the answer puts the saved project in the test's work
        // folder.
        prompts.AnswerFileDialog(Work(QStringLiteral("imported")));
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kSaveProject));
        EXPECT_FALSE(Document().IsModified());
        // Only after the save do the two user files appear, and USER.C follows the source file
        // added before it.
        EXPECT_EQ(ChildTexts(Find(Kind::UserInstFolder)), (QStringList{Text(702), Text(703)}));
        EXPECT_EQ(ChildTexts(Find(Kind::SourceFolder)),
                  (QStringList{QStringLiteral("motor.c"), QStringLiteral("USER.C")}));
        EXPECT_EQ(ChildTexts(Find(Kind::HeaderFolder)), QStringList{QStringLiteral("USER.H")});
    }
    // The items stand for the files: a click on USER.C opens it in a code window.
    Click(Find(Kind::UserSource));
    // The tree now holds the second case's project, the saved PMW import; clicking its USER.C item
    // opened that file in a code editor.
    EXPECT_NE(frame->CodeEditors().FindEditor(Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"))),
              nullptr);
}

TEST_F(ProjectTreeFixture, ConfigurationPagesFollowTheModelsPorts) {
    const struct {
        int32_t model;
        QList<int> pageTexts;
    } cases[] = {{kModelWithoutCanOrEthernet, {694, 695, 696, 697, 698}},
                 {kModelWithCanAndEthernet, {694, 695, 696, 697, 698, 699, 700}}};
    for (const auto& [model, pageTexts] : cases) {
        SCOPED_TRACE(model);
        // From the second case on a project is open, so the new-project command first asks about
        // it and IDNO answers.
        if (frame->IsProjectLoaded())
            prompts.AnswerMessageBox(IDNO);
        NewProjectOf(model);
        QStringList expected;
        for (const int id : pageTexts)
            expected << Text(id);
        EXPECT_EQ(ChildTexts(Find(Kind::SettingsFolder)), expected);
    }
}

TEST_F(ProjectTreeFixture, UnitsListMainThenSubroutinesAndInterruptsByNumber) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    // Units are added out of order and one is protected, so the tree's order cannot come from the
    // list's order.
    AddUnit(CLogicProg::InterruptProgram, QStringLiteral("I2"), QStringLiteral("b"));
    AddUnit(CLogicProg::Subroutine, QStringLiteral("P10"), QStringLiteral("c"));
    CLogicProg* locked = AddUnit(CLogicProg::Subroutine, QStringLiteral("P2"), QStringLiteral("d"));
    locked->SetProtected(1);
    AddUnit(CLogicProg::InterruptProgram, QStringLiteral("I0"), QStringLiteral("e"));
    // The refill of the program-block folder is what brings the added units into the tree.
    frame->RefillProjectTree(CMainFrame::TreeFolder::ProgramBlocks);

    const QStringList texts = ChildTexts(Find(Kind::ProgramFolder));
    // Six items: the main unit, the new project's own subroutine P0 and the four added. The main
    // unit's name is not fixed, so only its prefix is checked. Subroutines come before interrupts
    // and each group sorts by number, so P10 follows P2 although "P10" sorts first as text.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("MAIN:")));
    EXPECT_EQ(texts.mid(1), (QStringList{QStringLiteral("P0:") + Units().GetAt(1)->GetName(), QStringLiteral("P2:d"),
                                         QStringLiteral("P10:c"), QStringLiteral("I0:e"), QStringLiteral("I2:b")}));
    // Icons come from resource strip 153 cut into 16-pixel images; the protected P2 shows image 31
    // and an unprotected subroutine image 5. Icons are compared as rendered images, as QIcon
    // itself cannot be compared.
    const QList<QPixmap> strip = resources.ImageStrip(153, 16, QColor(255, 0, 0));
    ASSERT_EQ(strip.size(), 32);
    EXPECT_EQ(Find(Kind::ProgramUnit, QStringLiteral("P2:d"))->icon(0).pixmap(16).toImage(),
              QIcon(strip[31]).pixmap(16).toImage());
    EXPECT_EQ(Find(Kind::ProgramUnit, QStringLiteral("P10:c"))->icon(0).pixmap(16).toImage(),
              QIcon(strip[5]).pixmap(16).toImage());
}

TEST_F(ProjectTreeFixture, PulseUserInstructionsSayIt) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    AddUserInst(QStringLiteral("PulseInst"), true);
    AddUserInst(QStringLiteral("PlainInst"), false);
    // Both folders are refilled, because user instructions are listed in the user-instruction
    // folder and in the library's user category, text 548.
    frame->RefillProjectTree(CMainFrame::TreeFolder::UserInstructions);
    frame->RefillProjectTree(CMainFrame::TreeFolder::InstructionLibrary);

    const QStringList userNodes = ChildTexts(Find(Kind::Category, Text(548)));
    ASSERT_EQ(userNodes.size(), 2);
    EXPECT_TRUE(userNodes[0].startsWith(QStringLiteral("PulseInst:")));
    // Only the pulse instruction's label ends in the pulse suffix; the plain one's label is its
    // name, a colon and its comment, as the exact match below checks.
    EXPECT_TRUE(userNodes[0].endsWith(QStringLiteral("脉冲型")));
    EXPECT_FALSE(userNodes[1].endsWith(QStringLiteral("脉冲型")));
    EXPECT_TRUE(ChildTexts(Find(Kind::UserInstFolder)).contains(QStringLiteral("PlainInst:PlainInst说明")));
}

TEST_F(ProjectTreeFixture, DoubleClicksOpenWhatTheItemStandsFor) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    // The configuration sheet on the serial-port page, its second.
    int shownPage = -1;
    // The driver reads the page list's current row when the sheet opens; -1 stays if no dialog
    // with a page list appears.
    prompts.DriveDialog([&shownPage](QDialog& dialog) {
        if (auto* pages = dialog.findChild<QListWidget*>(QStringLiteral("pageList")))
            shownPage = pages->currentRow();
    });
    DoubleClick(Find(Kind::ConfigPage, QStringLiteral("串口设置")));
    EXPECT_EQ(shownPage, 1);

    // A unit reaches the frame once; its window then is brought to the front.
    CLogicProg* sub = Units().GetAt(1);
    // Cleared so that the list holds only what the double-click sends; it must hold the subroutine
    // exactly once.
    frame->windows.clear();
    DoubleClick(Find(Kind::ProgramUnit, sub->GetAddressLabel() + QLatin1Char(':') + sub->GetName()));
    EXPECT_EQ(frame->windows, QList<CLogicProg*>{sub});

    // Instructions go to the ladder view only for built-in elements and user instructions.
    CUserInst* inst = AddUserInst(QStringLiteral("UserOne"), false);
    frame->RefillProjectTree(CMainFrame::TreeFolder::InstructionLibrary);
    // The first element of the built-in category and the first of the user category; each
    // insertion repaints the ladder view once, giving two repaints.
    DoubleClick(Find(Kind::Category, Text(535))->child(0));
    DoubleClick(Find(Kind::Category, Text(548))->child(0));
    // The built-in element's expected id is the first record of the model's ladder node type
    // table; the user instruction's is the id it registered.
    const int32_t basic = Document().GetConfigCollection().LadderNodeTypeTable.Records().front()->ID;
    EXPECT_EQ(frame->inserted, (QList<int32_t>{basic, inst->GetId()}));
    EXPECT_EQ(frame->repaints, 2);

    // The element-usage item opens the one usage window.
    DoubleClick(Find(Kind::ElementUsage));
    // The second double-click reuses the usage document the first opened, so the usage template
    // holds only one.
    DoubleClick(Find(Kind::ElementUsage));
    ASSERT_NE(frame->ElementUsageView(), nullptr);
    EXPECT_EQ(templates[3]->GetDocuments().size(), 1);
}

TEST_F(ProjectTreeFixture, RightClicksShowTheFoldersMenus) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    // User files and the usage item show no menu; the other items show their folder's menu, a unit
    // the same as the root. Every right click also makes the item current, with a menu or not.
    const struct {
        QTreeWidgetItem* item;
        QList<int> menus;
    } cases[] = {
        {Find(Kind::UserHeader), {}},
        {Find(Kind::UserSource), {}},
        {Find(Kind::SymbolTable), {242}},
        {Find(Kind::SymbolFolder), {242}},
        {Find(Kind::ProgramUnit), {132}},
        {Root(), {132}},
        {Find(Kind::UserInstFolder), {207}},
        {Find(Kind::ElementUsage), {}},
    };
    for (const auto& [item, menus] : cases) {
        SCOPED_TRACE(item->text(0).toStdString());
        frame->menus.clear();
        RightClick(item);
        EXPECT_EQ(frame->menus, menus);
        EXPECT_EQ(Tree().currentItem(), item);
    }
    // The selection serves the project commands.
    RightClick(Find(Kind::SymbolFolder)->child(0));
    // Right-clicking the first symbol table item also sets the selection the project commands
    // read, which then names the document's first symbol table.
    EXPECT_EQ(frame->GetTreeSelection().symbolTable, Document().GetSymbolTables().GetTables().GetHead());
}

TEST_F(ProjectTreeFixture, DragDataCarriesTheNodeTypeId) {
    NewProjectOf(kModelWithoutCanOrEthernet);
    CUserInst* registered = AddUserInst(QStringLiteral("Dragged"), false);
    frame->RefillProjectTree(CMainFrame::TreeFolder::UserInstructions);
    frame->RefillProjectTree(CMainFrame::TreeFolder::InstructionLibrary);
    QTreeWidgetItem* basic = Find(Kind::Category, Text(535))->child(0);

    // The built-in element's expected id is read from its own item data under kDataRole; user
    // files and units are expected to give no drag data.
    const struct {
        QTreeWidgetItem* item;
        std::optional<int32_t> id;
    } cases[] = {
        {basic, basic->data(0, CProjectTreeCtrl::kDataRole).toInt()},
        {Find(Kind::UserInst, QStringLiteral("Dragged:Dragged说明")), registered->GetId()},
        {Find(Kind::UserHeader), std::nullopt},
        {Find(Kind::ProgramUnit), std::nullopt},
    };
    for (const auto& [item, id] : cases) {
        SCOPED_TRACE(item->text(0).toStdString());
        const std::unique_ptr<QMimeData> data = Tree().DragDataFor(*item);
        ASSERT_EQ(data != nullptr, id.has_value());
        if (!data)
            continue;
        // The payload is exactly four bytes under the LadderModel format.
        EXPECT_EQ(data->data(QStringLiteral("LadderModel")).size(), 4);
        EXPECT_EQ(LadderModelDrag::NodeTypeId(*data), id);
    }

    // A user instruction whose node type is gone starts no drag.
    registered->UnregisterTypes(Code().GetTypeTables());
    // The tree item is still there after unregistering, but with its node type gone DragDataFor
    // returns null.
    EXPECT_EQ(Tree().DragDataFor(*Find(Kind::UserInst, QStringLiteral("Dragged:Dragged说明"))), nullptr);
}

// Only exactly four bytes under the format give an id; two bytes, eight bytes and plain text all
// give none. Make writes the id low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
TEST(LadderModelDragTest, ForeignOrDamagedDataCarriesNoId) {
    QMimeData shortData;
    shortData.setData(QStringLiteral("LadderModel"), QByteArray("\x01\x02", 2));
    QMimeData longData;
    longData.setData(QStringLiteral("LadderModel"), QByteArray(8, '\x01'));
    QMimeData text;
    text.setText(QStringLiteral("LD X0"));
    for (const QMimeData* data : {&shortData, &longData, &text})
        EXPECT_EQ(LadderModelDrag::NodeTypeId(*data), std::nullopt);
    EXPECT_EQ(LadderModelDrag::NodeTypeId(*LadderModelDrag::Make(2001)), 2001);
    EXPECT_EQ(LadderModelDrag::Make(0x01020304)->data(QStringLiteral("LadderModel")), QByteArray("\x04\x03\x02\x01", 4));
}

class ModelChangeTest : public ProjectTreeFixture {
protected:
    // A project of the model with node type 30 whose main unit holds a node of type 30, one of a user
    // instruction and one of a structural type.
    void SetUp() override {
        ProjectTreeFixture::SetUp();
        // The model with CAN and Ethernet has node type 30, which the assertion below checks
        // before the rung uses it.
        NewProjectOf(kModelWithCanAndEthernet);
        ASSERT_NE(Document().GetConfigCollection().LadderNodeTypeTable.FindLadderNodeType(kDroppedType), nullptr);
        inst = AddUserInst(QStringLiteral("Kept"), false);
        // The user instruction's id fills %1, so the rung holds a node of type 30, one of the user
        // instruction and the structural nodes of its branch.
        AddNetwork(*Units().GetHead(), QStringLiteral("LD(X0) [#30(D0) #%1|LD(X1)] OUT(Y0)").arg(inst->GetId()));
        // Rebuilt so the tree shows the new instruction; `before` keeps the node types that a
        // refused change must leave in place.
        frame->RebuildProjectTree(true);
        before = MainNodeTypes();
        ASSERT_TRUE(before.contains(kDroppedType));
        ASSERT_TRUE(before.contains(inst->GetId()));
    }
    // The node types of the elements of the unit's last network, without the ladder's structural nodes.
    QList<int> MainNodeTypes() const {
        // Reads the last network, the one AddNetwork appended to the main unit.
        QList<int> types;
        for (const CLadderNode* node : Units().GetHead()->GetNetworks().GetTail()->GetDiagram().GetNodes())
            if (node->GetNodeTypeId() < kFirstStructural || node->GetNodeTypeId() > kLastStructural)
                types << node->GetNodeTypeId();
        return types;
    }
    void ChangeTo(int32_t model) {
        frame->chooseId = model;
        DoubleClick(Find(Kind::Device));
    }

    static constexpr int kDroppedType = 30;
    // Node type ids from 999 to 2000 are the ladder's structural nodes: MainNodeTypes leaves them
    // out and StructuralNodes counts them.
    static constexpr int kFirstStructural = 999;
    static constexpr int kLastStructural = 2000;
    int StructuralNodes() const {
        int count = 0;
        for (const CLadderNode* node : Units().GetHead()->GetNetworks().GetTail()->GetDiagram().GetNodes())
            count += node->GetNodeTypeId() >= kFirstStructural && node->GetNodeTypeId() <= kLastStructural;
        return count;
    }
    CUserInst* inst = nullptr;
    QList<int> before;
};

TEST_F(ModelChangeTest, ConfirmedChangeDropsOnlyTheMissingElements) {
    // Bus modules in slots 0 to 2, the middle one unknown to the new model; a board the new model lacks.
    SystemConfigBlock& block = Document().GetSystemConfig().Block();
    CConfigCollection target;
    ASSERT_TRUE(target.LoadSystemConfig(*Document().GetDeviceTypes().FindDeviceType(kModelWithoutCanOrEthernet)));
    const CQuorraModuleTable& newModules = target.HardwareConfig.QuorraModules;
    ASSERT_FALSE(newModules.IsEmpty());
    // A module id the new model knows, read from that model's catalog loaded into a separate
    // collection, so the document's configuration stays as it was; the middle slot gets 4242,
    // which that table is expected not to hold.
    const int16_t known = static_cast<int16_t>(newModules.Modules().front()->ID);
    ModuleSlotTable slotTable = ModuleSlotTable::Load(block);
    const int16_t ids[] = {known, 4242, known};
    for (int position = 0; position < 3; ++position) {
        ModuleSlotRecord record;
        record.SetID(ids[position]);
        // Each slot's first channel is its position plus one: 1, 2 and 3.
        record.SetChannel(0, static_cast<uint8_t>(position + 1));
        slotTable.SetRecord(position, record);
    }
    slotTable.Store(block);
    BDBoardSettings board = BDBoardSettings::Load(block);
    board.SetBoardId(201);
    board.SetFirstRegister(100);
    board.Store(block);
    // Cleared so that the modified flag checked later comes from the model change alone.
    Document().SetModified(false);
    // An open usage window follows the new model's address types.
    CGEUseStatusView* usage = frame->OpenElementUsageView();
    ASSERT_NE(usage, nullptr);

    // IDYES confirms the change, which then shows one message, text 672.
    prompts.AnswerMessageBox(IDYES);
    ChangeTo(kModelWithoutCanOrEthernet);
    EXPECT_EQ(usage->TopView()->SelectedType(), Document().GetConfigCollection().AddrTypeTable.Records().front());

    EXPECT_EQ(Document().GetCurrentModel()->ID, kModelWithoutCanOrEthernet);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(MessageTexts(), QStringList{Text(672)});
    // Only node type 30, which the new model lacks, is gone; the user instruction's node and the
    // structural nodes stay.
    QList<int> expected = before;
    expected.removeAll(kDroppedType);
    EXPECT_EQ(MainNodeTypes(), expected);
    EXPECT_GT(StructuralNodes(), 0);
    // The slots are compacted: slot 0 keeps channel 1, the unknown module of slot 1 is dropped,
    // and the module from slot 2 moves up with its channel 3, leaving slot 2 with id 0 and channel
    // 0. The board id is cleared but its first register, 100, stays.
    const ModuleSlotTable after = ModuleSlotTable::Load(block);
    EXPECT_EQ(after.Record(0).Channel(0), 1);
    EXPECT_EQ(after.Record(1).ID(), known);
    EXPECT_EQ(after.Record(1).Channel(0), 3);
    EXPECT_EQ(after.Record(2).ID(), 0);
    EXPECT_EQ(after.Record(2).Channel(0), 0);
    EXPECT_EQ(BDBoardSettings::Load(block).BoardId(), 0);
    EXPECT_EQ(BDBoardSettings::Load(block).FirstRegister(), 100);
    // Rebuilt with clearing: the new model's name and five pages, one usage item.
    EXPECT_EQ(Find(Kind::Device)->text(0), QStringLiteral("QX3-16MR"));
    EXPECT_EQ(Find(Kind::SettingsFolder)->childCount(), 5);
    int usageItems = 0;
    // Counts only the root's direct children of the usage kind.
    for (int i = 0; i < Root()->childCount(); ++i)
        usageItems += CProjectTreeCtrl::KindOf(*Root()->child(i)) == Kind::ElementUsage;
    EXPECT_EQ(usageItems, 1);
}

TEST_F(ModelChangeTest, RefusedChangesKeepEverything) {
    const struct {
        const char* name;
        int32_t model;
        std::optional<int> answer;
    } cases[] = {{"declined", kModelWithoutCanOrEthernet, IDNO},
                 {"cancelled", kModelWithoutCanOrEthernet, IDCANCEL},
                 {"same model, not asked", kModelWithCanAndEthernet, std::nullopt}};
    for (const auto& [name, model, answer] : cases) {
        SCOPED_TRACE(name);
        // The count is taken right before the change, so only the change's own message box counts:
        // one when asked, none for the same model.
        prompts.Shown();
        Document().SetModified(false);
        if (answer)
            prompts.AnswerMessageBox(*answer);
        const qsizetype shownBefore = prompts.Shown().size();
        ChangeTo(model);
        EXPECT_EQ(prompts.Shown().size() - shownBefore, answer ? 1 : 0);
        EXPECT_EQ(Document().GetCurrentModel()->ID, kModelWithCanAndEthernet);
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(MainNodeTypes(), before);
        // Seven settings pages remain, those of the model with CAN and Ethernet.
        EXPECT_EQ(Find(Kind::SettingsFolder)->childCount(), 7);
    }
}

TEST_F(ModelChangeTest, ModelWithoutNodeTypesIsRefusedBeforeAnyChange) {
    // The other model's catalog file is damaged.
    const QString broken = QDir(folder.Path()).filePath(QStringLiteral("QX3-16MR-broken"));
    ASSERT_TRUE(QDir().mkpath(broken));
    QFile file(QDir(broken).filePath(QStringLiteral("systemconfig.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<SystemConfig><AddrTypeTable>");
    file.close();
    CDeviceType* model = Document().GetDeviceTypes().FindDeviceType(kModelWithoutCanOrEthernet);
    const QString path = model->Path;
    // The catalog entry points at the broken folder only for the change and is restored before any
    // expectation, so a failed one cannot leave it broken.
    model->Path = QStringLiteral("QX3-16MR-broken");

    // The refusal shows one message, text 896, answered with OK; the model, the rung's node types
    // and node type 30 stay as before.
    prompts.AnswerMessageBox(IDOK);
    ChangeTo(kModelWithoutCanOrEthernet);
    model->Path = path;

    EXPECT_EQ(MessageTexts(), QStringList{Text(896)});
    EXPECT_EQ(Document().GetCurrentModel()->ID, kModelWithCanAndEthernet);
    EXPECT_EQ(MainNodeTypes(), before);
    EXPECT_NE(Document().GetConfigCollection().LadderNodeTypeTable.FindLadderNodeType(kDroppedType), nullptr);
}
