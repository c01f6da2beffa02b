/*
 * Sheet tests of the expansion-module page. Each test builds a module catalogue in the project's
 * hardware configuration with AddModule, writes a slot table into the configuration block with
 * StoreSlots, runs the page through RunPage and reads the table back with Slots. The list shows
 * stored modules up to the first empty slot and drops IDs missing from the catalogue, with a
 * message. Add, insert and delete move only the IDs, while channel bytes stay with their
 * positions. The grid shows each module's addresses and its channel settings in the layout of its
 * type.
 */
#include "config/SystemConfigPageId.h"
#include "config/model/ModuleSlotTable.h"
#include "project/CHardwareConfig.h"
#include "tests/config/pages/PropGridTest.h"

#include <QPushButton>
#include <map>
#include <vector>

namespace {

constexpr int kList = 1048;
constexpr int kAdd = 1264;
constexpr int kDelete = 1265;
constexpr int kInsert = 1266;

struct StoredSlot {
    int16_t id;
    std::map<std::size_t, uint8_t> channels;
};

class QuorraModulePageTest : public PropGridTest {
protected:
    // Zero base-unit counts make module addresses start at 0 unless a case sets its own counts.
    void SetUp() override {
        PropGridTest::SetUp();
        SetCounts(0, 0, 0, 0);
    }
    void AddModule(int id, int input, int output, int analogInputs, int analogOutputs, int firmVersion = 100) {
        auto module = std::make_unique<CQuorraModule>();
        module->ID = id;
        // Names() reads these "M<id>" names back from the list.
        module->Name = QStringLiteral("M%1").arg(id);
        module->FirmVersion = firmVersion;
        module->INPUT = input;
        module->OUTPUT = output;
        module->AINPUT = analogInputs;
        module->AOUTPUT = analogOutputs;
        m_project.GetConfigCollection().HardwareConfig.QuorraModules.Append(std::move(module));
    }
    // The slot table with the marker and records holding only an ID and channel bytes.
    void StoreSlots(const std::vector<StoredSlot>& records, uint16_t marker = ModuleSlotTable::kStoredMarker) {
        ModuleSlotTable table;
        table.SetMarker(marker);
        // Records go to positions 0, 1, 2 and so on in order; the remaining positions stay as a
        // default-constructed table holds them.
        int position = 0;
        for (const StoredSlot& slot : records) {
            ModuleSlotRecord record;
            record.SetID(slot.id);
            for (const auto& [channel, value] : slot.channels)
                record.SetChannel(channel, value);
            table.SetRecord(position++, record);
        }
        table.Store(Block());
    }
    ModuleSlotTable Slots() { return ModuleSlotTable::Load(Block()); }
    // Reads all kSlotCount positions, empty ones included, so a cleared table reads as all zeros.
    std::vector<int> StoredIds() {
        std::vector<int> ids;
        for (int k = 0; k < ModuleSlotTable::kSlotCount; ++k)
            ids.push_back(Slots().Record(k).ID());
        return ids;
    }

    // OK is pressed only if drive left the sheet open; the return is RunSheet's result, expected
    // to be IDOK in every test here.
    int RunPage(const std::function<void(QDialog&)>& drive, ConfigPageRules rules = {}) {
        return RunSheet(
            SystemConfigPageId::QuorraModules,
            [&drive](QDialog& sheet) {
                drive(sheet);
                if (sheet.isVisible())
                    Click(sheet, IDOK);
            },
            std::move(rules));
    }
    static QListWidget& Modules(QDialog& sheet) { return *PageControl<QListWidget>(sheet, kList); }
    static QStringList Names(QDialog& sheet) {
        QStringList names;
        for (int i = 0; i < Modules(sheet).count(); ++i)
            names << Modules(sheet).item(i)->text();
        return names;
    }
    static void Select(QDialog& sheet, int row) {
        QListWidget& list = Modules(sheet);
        // A real click on the row's centre, so the page handles it as a user's selection;
        // setCurrentRow is used only to clear the selection.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
        EXPECT_EQ(list.currentRow(), row);
    }
    // The module dialog, answered with the module's name and OK.
    void ChooseInDialog(const QString& name) {
        // Queued before the button that opens the dialog; the handler checks the title, picks the
        // module in combo 1054 and confirms.
        m_prompts.DriveDialog([name](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("编辑模块"));
            Choose(Control<QComboBox>(dialog, 1054), name);
            Click(dialog, IDOK);
        });
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const ShownPrompt& shown : m_prompts.Shown()) {
            // Only message boxes count, so driven dialogs don't appear in the list.
            if (shown.kind == ShownPrompt::Kind::MessageBox)
                texts << shown.text;
        }
        return texts;
    }
};

TEST_F(QuorraModulePageTest, ListShowsStoredModulesUpToTheFirstEmptySlotAndReportsUnknownOnes) {
    AddModule(2011, 8, 8, 4, 2, 210);
    AddModule(1413, 0, 0, 4, 0, 101);
    // Position 1 holds 999, which the catalogue lacks, position 3 is empty and a 2011 follows it
    // at position 4.
    StoreSlots({{2011, {{0, 1}}}, {999, {{0, 7}}}, {1413, {{0, 8}}}, {0, {}}, {2011, {}}});
    m_prompts.AnswerMessageBox(IDOK);
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  // 999 is dropped and the list stops at the empty slot, so the trailing 2011
                  // never shows; nothing is selected and the grid is empty.
                  EXPECT_EQ(Names(sheet), (QStringList{"M2011", "M1413"}));
                  EXPECT_EQ(Modules(sheet).currentRow(), -1);
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
              }),
              IDOK);
    EXPECT_EQ(MessageTexts(),
              QStringList{QStringLiteral("模块ID为999的扩展模块不在本型号的模块列表中，已从模块列表中删除。")});
    // The modules move up; each position keeps its channel bytes.
    EXPECT_EQ(StoredIds(), (std::vector<int>{2011, 1413, 0, 0, 0, 0, 0, 0}));
    // Position 1 now carries 1413: firmware and analogue input count come from its catalogue
    // entry, channel byte 7 from the record that held 999.
    const ModuleSlotRecord second = Slots().Record(1);
    EXPECT_EQ(second.FirmVersion(), 101);
    EXPECT_EQ(second.AINPUT(), 4);
    EXPECT_EQ(second.Channel(0), 7);
    // Position 2, now empty, is written as a blank record, so its old channel byte 8 is gone.
    EXPECT_EQ(Slots().Record(2), ModuleSlotRecord());
    EXPECT_EQ(Slots().Marker(), 2);

    // Marker 0 instead of the stored marker: the page reads no modules, and OK writes an empty
    // table with marker 2.
    StoreSlots({{2011, {}}}, 0);
    ASSERT_EQ(RunPage([](QDialog& sheet) { EXPECT_EQ(Modules(sheet).count(), 0); }), IDOK);
    EXPECT_EQ(StoredIds(), std::vector<int>(8, 0));
    EXPECT_EQ(Slots().Marker(), 2);
}

TEST_F(QuorraModulePageTest, EightModulesAreTheLimit) {
    AddModule(2011, 8, 8, 4, 2);
    // Eight records fill every slot, so Add and Insert each refuse with their own message, each
    // answered by one queued IDOK.
    StoreSlots({{2011, {}}, {2011, {}}, {2011, {}}, {2011, {}}, {2011, {}}, {2011, {}}, {2011, {}}, {2011, {}}});
    m_prompts.AnswerMessageBox(IDOK);
    m_prompts.AnswerMessageBox(IDOK);
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  Click(sheet, kAdd);
                  Click(sheet, kInsert);
                  EXPECT_EQ(Modules(sheet).count(), 8);
              }),
              IDOK);
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("PLC本体最多只挂接8个模块"), QStringLiteral("PLC本体最多可以挂接8个模块")}));
}

TEST_F(QuorraModulePageTest, AddInsertAndDeleteMoveOnlyTheIdentifications) {
    AddModule(2011, 8, 8, 4, 2);
    AddModule(2010, 0, 0, 4, 0);
    StoreSlots({{2011, {{0, 1}}}, {2011, {{0, 2}}}, {2011, {{0, 3}}}});
    ASSERT_EQ(RunPage([this](QDialog& sheet) {
                  // Deleting the last row moves the selection to the new last row; the grid's
                  // first row shows 2, one more than the position, as in the address test.
                  Select(sheet, 2);
                  Click(sheet, kDelete);
                  EXPECT_EQ(Modules(sheet).count(), 2);
                  EXPECT_EQ(Modules(sheet).currentRow(), 1);
                  EXPECT_EQ(Grid(sheet).GetProperty(0)->GetValue(), QStringLiteral("2"));

                  Select(sheet, 0);
                  // With row 0 selected, Insert puts the chosen module before it and selects it;
                  // the grid then reads position 0's byte 1 under 2010's layout, which is the
                  // second of its two type options.
                  ChooseInDialog(QStringLiteral("M2010"));
                  Click(sheet, kInsert);
                  EXPECT_EQ(Names(sheet), (QStringList{"M2010", "M2011", "M2011"}));
                  EXPECT_EQ(Modules(sheet).currentRow(), 0);
                  // The new module shows position 0's channel bytes.
                  EXPECT_EQ(Grid(sheet).FindItemByData(1000 * 65536)->GetValue(), QStringLiteral("PT100"));

                  // With no row selected, Insert appends and selects the new fourth row.
                  Modules(sheet).setCurrentRow(-1);
                  ChooseInDialog(QStringLiteral("M2011"));
                  Click(sheet, kInsert);
                  EXPECT_EQ(Modules(sheet).count(), 4);
                  EXPECT_EQ(Modules(sheet).currentRow(), 3);
              }),
              IDOK);
    EXPECT_EQ(StoredIds(), (std::vector<int>{2010, 2011, 2011, 2011, 0, 0, 0, 0}));
    // Channel bytes 1, 2 and 3 stay at positions 0 to 2 though the IDs shifted; position 3 gets
    // only an ID.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Slots().Record(k).Channel(0), k + 1) << "position " << k;
    EXPECT_EQ(Slots().Record(3).Channel(0), 0);
}

TEST_F(QuorraModulePageTest, DeletingTheOnlyModuleEmptiesTheGrid) {
    AddModule(2011, 8, 8, 4, 2);
    StoreSlots({{2011, {}}});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  Select(sheet, 0);
                  EXPECT_GT(Grid(sheet).GetPropertyCount(), 0);
                  Click(sheet, kDelete);
                  EXPECT_EQ(Modules(sheet).count(), 0);
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
                  // A second Delete on the empty list must leave the page unchanged.
                  Click(sheet, kDelete);
              }),
              IDOK);
    EXPECT_EQ(StoredIds(), std::vector<int>(8, 0));
}

TEST_F(QuorraModulePageTest, ModulesTakeTheirAddressesAfterTheBaseUnitAndTheModulesBefore) {
    // 1520 and 1521 bring only digital points and 2011 only analogue ones, so each case exercises
    // one kind.
    AddModule(1520, 8, 8, 0, 0);
    AddModule(1521, 4, 0, 0, 0);
    AddModule(2011, 0, 0, 4, 2);
    // In the second case input addresses start at AI4 (no base inputs plus the first 2011's four)
    // and outputs at AQ4 (two base outputs plus the first module's two). Byte 4 set to 1 selects
    // the second type option for output channel 0, item data #2000:4.
    const struct {
        int counts[4];
        std::vector<StoredSlot> records;
        int select;
        QStringList text;
    } cases[] = {
        {{14, 14, 0, 0},
         {{1520, {}}, {1521, {}}},
         1,
         {"模块ID = 2", "数字量输入/", "  X地址 = X30-X33", "数字量输出/"}},
        {{0, 0, 0, 2},
         {{2011, {}}, {2011, {{4, 1}}}},
         1,
         {"模块ID = 2",
          "模拟量输入/",
          "  通道0/",
          "    类型 = 电压型 {电压型|电流型} #1000:0",
          "    地址 = AI4",
          "  通道1/",
          "    类型 = 电压型 {电压型|电流型} #1000:1",
          "    地址 = AI5",
          "  通道2/",
          "    类型 = 电压型 {电压型|电流型} #1000:2",
          "    地址 = AI6",
          "  通道3/",
          "    类型 = 电压型 {电压型|电流型} #1000:3",
          "    地址 = AI7",
          "模拟量输出/",
          "  通道0/",
          "    类型 = 电流型 {电压型|电流型} #2000:4",
          "    地址 = AQ4",
          "  通道1/",
          "    类型 = 电压型 {电压型|电流型} #2000:5",
          "    地址 = AQ5"}},
    };
    // Each case reruns the page with new base counts and a new slot table, then selects position 1
    // so its addresses follow the base unit and the module at position 0.
    for (const auto& c : cases) {
        SetCounts(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
        StoreSlots(c.records);
        ASSERT_EQ(RunPage([&c](QDialog& sheet) {
                      Select(sheet, c.select);
                      EXPECT_EQ(GridText(Grid(sheet)), c.text);
                  }),
                  IDOK);
    }
}

TEST_F(QuorraModulePageTest, GridOfEachModuleType) {
    // Every type gets one analogue input and one output in the catalogue, so the differences come
    // from the layout of each module ID.
    for (int id : {1412, 1413, 1414, 1415, 2010, 2027, 1520})
        AddModule(id, 0, 0, 1, 1);
    const QStringList head{"模块ID = 1", "模拟量输入/", "  通道0/"};
    // The byte an item reads depends on the type: 1412 takes channel 0's filter depth from byte 8
    // and its output type from byte 4, while 1413 takes filter depth from byte 4. 1414's value 30
    // lies outside the 26 filter options and shows a separate text, and 1520 shows the group
    // headings with no channels.
    const struct {
        int16_t id;
        std::map<std::size_t, uint8_t> channels;
        QStringList text;
    } cases[] = {
        {1412,
         {{0, 1}, {8, 3}, {4, 1}},
         head + QStringList{"    类型 = 电流型 {电压型|电流型} #1000:0", "    滤波深度 = 3 {无滤波..25/26} #1001:0",
                            "    地址 = AI0", "模拟量输出/", "  通道0/", "    类型 = 电流型 {电压型|电流型} #2000:4",
                            "    地址 = AQ0"}},
        {1413,
         {{0, 0}, {4, 2}},
         head + QStringList{"    传感器类型 = TC-K {TC-B..Voltage/10} typed #1000:0",
                            "    滤波深度 = 2 {无滤波..25/26} #1001:0", "    地址 = AI0", "模拟量输出/"}},
        {1414,
         {{0, 7}, {4, 30}},
         head + QStringList{"    传感器类型 = Pt100 {Pt100} #1000:0", "    滤波深度 = 错误 {无滤波..25/26} #1001:0",
                            "    地址 = AI0", "模拟量输出/"}},
        {1415,
         {{0, 5}},
         head + QStringList{"    类型 = 电压型 {电压型|电流型} #1000:0",
                            "    滤波深度 = 无滤波 {无滤波..25/26} #1001:0", "    地址 = AI0", "模拟量输出/"}},
        {2010, {{0, 0}}, head + QStringList{"    类型 = K-TC {PT100|K-TC} #1000:0", "    地址 = AI0", "模拟量输出/"}},
        {2027,
         {{0, 1}, {8, 1}},
         head + QStringList{"    传感器类型 = Pt100 {NTC..Voltage/15} #1000:0",
                            "    滤波深度 = 无滤波 {无滤波..25/26} #1001:0", "    线制 = 3 {2|3|4} #1002:0",
                            "    地址 = AI0", "模拟量输出/"}},
        {1520, {}, {"模块ID = 1", "模拟量输入/", "模拟量输出/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        StoreSlots({{c.id, c.channels}});
        ASSERT_EQ(RunPage([&c](QDialog& sheet) {
                      Select(sheet, 0);
                      EXPECT_EQ(GridText(Grid(sheet)), c.text);
                  }),
                  IDOK);
    }
    // Showing 1413 and 1414 set their sensor codes, which OK stored.
    StoreSlots({{1413, {{0, 0}}}, {1414, {{0, 7}}}});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  Select(sheet, 0);
                  Select(sheet, 1);
              }),
              IDOK);
    EXPECT_EQ(Slots().Record(0).Channel(0), 9);
    EXPECT_EQ(Slots().Record(1).Channel(0), 1);
}

TEST_F(QuorraModulePageTest, ChannelChangesGoToTheSelectedPosition) {
    // The grid's input group has eight sub-items, though the catalogue entry lists two analogue
    // inputs.
    AddModule(2013, 0, 0, 2, 2);
    StoreSlots({{2013, {}}, {2013, {}}});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  Select(sheet, 1);
                  CBCGPPropList& grid = Grid(sheet);
                  CBCGPProp* inputs = Row(grid, QStringLiteral("模拟量输入"));
                  ASSERT_EQ(inputs->GetSubItemsCount(), 8);
                  EXPECT_EQ(inputs->GetSubItem(5)->GetSubItem(0)->GetValue(), QStringLiteral("K-TC"));
                  // Item data 1000 * 65536 + 1 is input channel 1 and 2000 * 65536 + 5 the output
                  // item on byte 5; both edits must go to the selected position 1.
                  ChooseOption(grid, *grid.FindItemByData(1000 * 65536 + 1), QStringLiteral("电流型"));
                  ChooseOption(grid, *grid.FindItemByData(2000 * 65536 + 5), QStringLiteral("电流型"));
              }),
              IDOK);
    // Position 0 keeps 0 in byte 1, so the edit did not land on the first record.
    EXPECT_EQ(Slots().Record(0).Channel(1), 0);
    EXPECT_EQ(Slots().Record(1).Channel(1), 1);
    EXPECT_EQ(Slots().Record(1).Channel(5), 1);
}

TEST_F(QuorraModulePageTest, RevisionWithoutThermocoupleLayoutsLeavesTheirBytes) {
    AddModule(1413, 0, 0, 4, 0);
    StoreSlots({{1413, {{0, 0}}}});
    // Under Revision201906 the 1413 layout shows no channels, and byte 0 stays 0 after OK, where
    // the current build rewrites it to 9.
    ASSERT_EQ(RunPage(
                  [](QDialog& sheet) {
                      Select(sheet, 0);
                      EXPECT_EQ(GridText(Grid(sheet)), (QStringList{"模块ID = 1", "模拟量输入/"}));
                  },
                  VariantTraits::Revision201906()),
              IDOK);
    EXPECT_EQ(Slots().Record(0).Channel(0), 0);
}

TEST_F(QuorraModulePageTest, AnEmptyCatalogOffersNoButtons) {
    // With no catalogue every stored ID is unknown, so 2011 is dropped with a message and all
    // three buttons are disabled.
    StoreSlots({{2011, {}}});
    m_prompts.AnswerMessageBox(IDOK);
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  for (int button : {kAdd, kInsert, kDelete})
                      EXPECT_FALSE(PageControl<QPushButton>(sheet, button)->isEnabled()) << button;
                  EXPECT_EQ(Modules(sheet).count(), 0);
              }),
              IDOK);
    EXPECT_EQ(Slots().Marker(), 2);
    EXPECT_EQ(StoredIds(), std::vector<int>(8, 0));
}

} // namespace
