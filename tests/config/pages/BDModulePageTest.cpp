/*
 * Drives the BD board page of the configuration sheet and checks the 20-byte board record it reads
 * and writes at block offset 257. The record holds a signed board ID at byte 0 and a first
 * register at byte 2. From byte 4 come board-specific bytes, such as sensor codes or a second
 * register. Each test adds catalog boards, stores a record, and runs the sheet with a callback
 * that inspects or edits the page. It then compares the record after OK. Grid rows are found by
 * their item data: 1000 and up for the register settings, 1010 up for sensor types, and 1020 and
 * 1030 up for address rows.
 */
#include "config/SystemConfigPageId.h"
#include "config/model/BDBoardSettings.h"
#include "project/CHardwareConfig.h"
#include "tests/config/pages/PropGridTest.h"

#include <QCheckBox>

namespace {

// Control ids of the enable check box and the board list.
constexpr int kEnable = 1057;
constexpr int kBoards = 1048;
// Block offset of the board record; SetUp zeroes its 20 bytes, so each test starts with no board.
constexpr std::size_t kRecord = 257;

class BDModulePageTest : public PropGridTest {
protected:
    void SetUp() override {
        PropGridTest::SetUp();
        Block().Fill(kRecord, 20, 0);
    }
    // Appends one board per ID to the hardware catalog in the given order, which is also the order
    // of the page's board list.
    void AddBoards(std::initializer_list<int> ids) {
        for (int id : ids) {
            auto board = std::make_unique<CBDModule>();
            board->ID = id;
            board->Name = QStringLiteral("Board %1").arg(id);
            m_project.GetConfigCollection().HardwareConfig.BDModules.Append(std::move(board));
        }
    }
    // Loads the record, sets ID and first register, then writes tail bytes from byte 4 on, so
    // bytes past the tail keep their values; a tail of {2, 1, 0, 9} sets the sensor codes at bytes
    // 4 to 7.
    void Store(int16_t board, uint16_t first, std::initializer_list<uint8_t> tail = {}) {
        BDBoardSettings settings = BDBoardSettings::Load(Block());
        settings.SetBoardId(board);
        settings.SetFirstRegister(first);
        std::size_t offset = 4;
        for (uint8_t byte : tail)
            settings.SetU8(offset++, byte);
        settings.Store(Block());
    }
    QByteArray RecordHex() { return BlockHex(kRecord, 20); }
    // Runs the sheet on the BD page and lets drive inspect or edit it. It then presses OK if drive
    // left the sheet open, and returns the sheet's result.
    int RunPage(const std::function<void(QDialog&)>& drive) {
        return RunSheet(SystemConfigPageId::BDBoard, [&drive](QDialog& sheet) {
            drive(sheet);
            if (sheet.isVisible())
                Click(sheet, IDOK);
        });
    }
    // The values of the rows with item data first, first + 1, ... as long as there are such rows.
    static QStringList Values(CBCGPPropList& grid, uint32_t first) {
        QStringList values;
        // Stops at the first item data with no row, so a gap ends the list.
        for (uint32_t data = first; const CBCGPProp* row = grid.FindItemByData(data); ++data)
            values << row->GetValue();
        return values;
    }
    // The texts of the message boxes shown so far.
    QStringList Messages() const {
        QStringList messages;
        for (const ShownPrompt& shown : m_prompts.Shown()) {
            if (shown.kind == ShownPrompt::Kind::MessageBox)
                messages << shown.text;
        }
        return messages;
    }
    // Answers the address dialog with a number and OK.
    void AnswerAddress(const QString& number) {
        // The answer must be queued before the action that opens the dialog; 1268 is the id of its
        // number field.
        m_prompts.DriveDialog([number](QDialog& dialog) {
            Retype(Control<QLineEdit>(dialog, 1268), number);
            Click(dialog, IDOK);
        });
    }
};

TEST_F(BDModulePageTest, AModelWithoutBoardsWritesAnEmptyRecord) {
    // The 0x5A fill shows that the page rewrites all 20 bytes even with no board to offer.
    Block().Fill(kRecord, 20, 0x5A);
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  auto* enable = PageControl<QCheckBox>(sheet, kEnable);
                  EXPECT_FALSE(enable->isChecked());
                  EXPECT_FALSE(enable->isEnabled());
                  EXPECT_EQ(PageControl<QListWidget>(sheet, kBoards)->count(), 0);
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
              }),
              IDOK);
    EXPECT_EQ(RecordHex(), QByteArray("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_TRUE(m_project.IsModified());
}

TEST_F(BDModulePageTest, TickingShowsTheFirstBoardsRowsWithTheirInitialValues) {
    AddBoards({200, 211});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  auto* enable = PageControl<QCheckBox>(sheet, kEnable);
                  EXPECT_FALSE(Grid(sheet).isEnabled());
                  // Ticking enables the grid and selects the first board, 200, whose rows take
                  // initial values: D1000 as first register and K on all four channels.
                  ClickCheck(enable);
                  EXPECT_TRUE(Grid(sheet).isEnabled());
                  EXPECT_EQ(PageControl<QListWidget>(sheet, kBoards)->currentRow(), 0);
                  EXPECT_EQ(GridText(Grid(sheet)),
                            (QStringList{
                                "模块参数配置/", "  模块首地址 = D1000 #0:1000", "  通道0热电偶类型 = K {K} #0:1010",
                                "  通道1热电偶类型 = K {K} #0:1011", "  通道2热电偶类型 = K {K} #0:1012",
                                "  通道3热电偶类型 = K {K} #0:1013", "模块地址信息，根据模块首地址自动调整/",
                                "  通道0当前温度（x10） = D1000 #0:1020", "  通道1当前温度（x10） = D1001 #0:1021",
                                "  通道2当前温度（x10） = D1002 #0:1022", "  通道3当前温度（x10） = D1003 #0:1023"}));
              }),
              IDOK);
    // 200 is 0x00C8 and 1000 is 0x03E8, stored little endian, followed by code 1 for each K
    // channel.
    EXPECT_EQ(RecordHex(), QByteArray("c8 00 e8 03 01 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(BDModulePageTest, TheAddressDialogSetsTheRegisterAndTheRowsThatFollowIt) {
    AddBoards({200, 211});
    Store(211, 1000);
    ASSERT_EQ(RunPage([this](QDialog& sheet) {
                  CBCGPPropList& grid = Grid(sheet);
                  // Stored board 211 is second in the list, so row 1 is selected on opening.
                  EXPECT_EQ(PageControl<QListWidget>(sheet, kBoards)->currentRow(), 1);
                  CBCGPProp* first = grid.FindItemByData(1000);
                  ASSERT_NE(first, nullptr);
                  // By double click...
                  AnswerAddress(QStringLiteral("1100"));
                  // The single click selects the row before the double click opens the address
                  // dialog.
                  const QPoint row = grid.GetItemRect(*first, 0).center();
                  QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, row);
                  QTest::mouseDClick(grid.Viewport(), Qt::LeftButton, {}, row);
                  EXPECT_EQ(first->GetValue(), QStringLiteral("D1100"));
                  // Board 211 has eight address rows that follow the first register: 1100 gives
                  // D1100 to D1107.
                  EXPECT_EQ(Values(grid, 1020),
                            (QStringList{"D1100", "D1101", "D1102", "D1103", "D1104", "D1105", "D1106", "D1107"}));
                  // ... and by the button.
                  AnswerAddress(QStringLiteral("1200"));
                  QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, grid.GetButtonRect(*first).center());
                  EXPECT_EQ(Values(grid, 1020).first(), QStringLiteral("D1200"));
                  EXPECT_EQ(Values(grid, 1020).last(), QStringLiteral("D1207"));
              }),
              IDOK);
    // The last answer, 1200, is what OK stores.
    EXPECT_EQ(BDBoardSettings::Load(Block()).FirstRegister(), 1200);
    // The stored code 0 showed as "??", which stores 0 again.
    EXPECT_EQ(BDBoardSettings::Load(Block()).SensorCode(0), 0);
}

TEST_F(BDModulePageTest, AnAddressTheModelLacksIsRefusedAndRevertsTheRow) {
    AddBoards({200});
    // The model has only an M area, so every D register is refused.
    SetAreas({{"M", 0, 7999}});
    Store(200, 1100, {2, 2, 2, 2});
    const QByteArray before = RecordHex();
    m_prompts.AnswerMessageBox(IDOK); // showing the stored register
    m_prompts.AnswerMessageBox(IDOK); // OK
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  CBCGPPropList& grid = Grid(sheet);
                  // The refused stored register 1100 shows as D1000, and the stored codes 2 show
                  // as J.
                  EXPECT_EQ(grid.FindItemByData(1000)->GetValue(), QStringLiteral("D1000"));
                  EXPECT_EQ(Values(grid, 1010), (QStringList{"J", "J", "J", "J"}));
              }),
              IDOK);
    EXPECT_EQ(Messages(), QStringList(2, QStringLiteral("地址设置错误！")));
    // Neither refusal writes to the record, so OK leaves it byte for byte.
    EXPECT_EQ(RecordHex(), before);
}

TEST_F(BDModulePageTest, SensorCodesShowAsTextsAndUnknownOnesStoreZero) {
    AddBoards({200});
    Store(200, 1300, {2, 1, 0, 9});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  CBCGPPropList& grid = Grid(sheet);
                  EXPECT_TRUE(PageControl<QCheckBox>(sheet, kEnable)->isChecked());
                  EXPECT_EQ(grid.FindItemByData(1000)->GetValue(), QStringLiteral("D1300"));
                  EXPECT_EQ(Values(grid, 1010), (QStringList{"J", "K", "??", "??"}));
                  EXPECT_EQ(Values(grid, 1020), (QStringList{"D1300", "D1301", "D1302", "D1303"}));
              }),
              IDOK);
    EXPECT_EQ(RecordHex(), QByteArray("c8 00 14 05 02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(BDModulePageTest, ClearingTheBoxStoresNoBoardAndKeepsTheRest) {
    AddBoards({201});
    // Bytes 4 and 5 hold 0x1234, read as a second register of 4660, so rows 1030 and up show D4660
    // and D4661.
    Store(201, 1500, {0x34, 0x12, 7});
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  EXPECT_EQ(Values(Grid(sheet), 1030), (QStringList{"D4660", "D4661"}));
                  // Clearing the box disables the board list and empties the grid.
                  ClickCheck(PageControl<QCheckBox>(sheet, kEnable));
                  EXPECT_FALSE(PageControl<QListWidget>(sheet, kBoards)->isEnabled());
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
              }),
              IDOK);
    // Only the ID is zeroed; the register 1500 (0x05DC) and the tail bytes stay.
    EXPECT_EQ(RecordHex(), QByteArray("00 00 dc 05 34 12 07 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(BDModulePageTest, AStoredBoardTheCatalogLacksShowsNoRowsAndIsKept) {
    AddBoards({200});
    // Board 213 is not in the catalog, so the box is ticked with no list row selected and no grid
    // rows.
    Store(213, 1000, {9});
    const QByteArray before = RecordHex();
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  EXPECT_TRUE(PageControl<QCheckBox>(sheet, kEnable)->isChecked());
                  EXPECT_EQ(PageControl<QListWidget>(sheet, kBoards)->currentRow(), -1);
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
              }),
              IDOK);
    // OK keeps the whole record, the unknown ID included.
    EXPECT_EQ(RecordHex(), before);
}

// A catalog board the page has no rows for: ticking the box, choosing it and OK store its id and nothing else,
// without a message.
TEST_F(BDModulePageTest, ABoardWithoutRowsIsStoredByIdAlone) {
    AddBoards({220, 200});
    // ID 0 is stored as no board, so the box starts unticked, and ticking it selects board 220
    // first.
    Store(0, 1500, {0x34, 0x12, 7});
    ASSERT_EQ(
        RunPage([](QDialog& sheet) {
            auto* boards = PageControl<QListWidget>(sheet, kBoards);
            ClickCheck(PageControl<QCheckBox>(sheet, kEnable));
            EXPECT_TRUE(PageControl<QCheckBox>(sheet, kEnable)->isChecked());
            EXPECT_EQ(boards->currentRow(), 0);
            EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
            // Away to board 200 and back.
            QTest::mouseClick(boards->viewport(), Qt::LeftButton, {}, boards->visualItemRect(boards->item(1)).center());
            QTest::mouseClick(boards->viewport(), Qt::LeftButton, {}, boards->visualItemRect(boards->item(0)).center());
            EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
        }),
        IDOK);
    EXPECT_TRUE(Messages().isEmpty());
    // Only the ID changes: 220 is 0x00DC, and the register 1500 and the tail bytes are kept.
    EXPECT_EQ(RecordHex(), QByteArray("dc 00 dc 05 34 12 07 00 00 00 00 00 00 00 00 00 00 00 00 00"));

    // Opened again, the stored board shows selected with no rows and OK keeps the record.
    const QByteArray stored = RecordHex();
    ASSERT_EQ(RunPage([](QDialog& sheet) {
                  EXPECT_TRUE(PageControl<QCheckBox>(sheet, kEnable)->isChecked());
                  EXPECT_EQ(PageControl<QListWidget>(sheet, kBoards)->currentRow(), 0);
                  EXPECT_EQ(Grid(sheet).GetPropertyCount(), 0);
              }),
              IDOK);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(RecordHex(), stored);
}

TEST_F(BDModulePageTest, Board212FillsItsRowsFromTheStoredRegistersOnly) {
    AddBoards({200, 212});
    Store(212, 1100, {0x60, 0x04}); // AD from D1120
    ASSERT_EQ(
        RunPage([](QDialog& sheet) {
            CBCGPPropList& grid = Grid(sheet);
            // Six rows follow the first register and two follow the second, stored as 0x0460 =
            // 1120.
            EXPECT_EQ(Values(grid, 1020), (QStringList{"D1100", "D1101", "D1102", "D1103", "D1104", "D1105"}));
            EXPECT_EQ(Values(grid, 1030), (QStringList{"D1120", "D1121"}));
            EXPECT_EQ(grid.FindItemByData(1030)->GetName(), QStringLiteral("通道0当前AD值（x10）"));
            // Choosing the board again shows its rows as created.
            auto* boards = PageControl<QListWidget>(sheet, kBoards);
            QTest::mouseClick(boards->viewport(), Qt::LeftButton, {}, boards->visualItemRect(boards->item(0)).center());
            QTest::mouseClick(boards->viewport(), Qt::LeftButton, {}, boards->visualItemRect(boards->item(1)).center());
            // Rows built afresh on reselection are empty, while the register rows 1000 and 1001
            // keep D1100 and D1120.
            EXPECT_EQ(Values(grid, 1020), QStringList(6, QString()));
            EXPECT_EQ(Values(grid, 1000), (QStringList{"D1100", "D1120"}));
        }),
        IDOK);
    // Reselecting the board does not clear either stored register.
    const BDBoardSettings settings = BDBoardSettings::Load(Block());
    EXPECT_EQ(settings.FirstRegister(), 1100);
    EXPECT_EQ(settings.SecondRegister(), 1120);
}

} // namespace
