/*
 * Checks the I/O configuration page through its property grid. Each test sets a model, I/O counts
 * and bytes of the configuration block, then runs the page with a callback that reads or edits the
 * grid, and presses OK. Grid contents are compared as the text lines GridText produces, and stored
 * choices are read back from the block after the sheet closes. The cases cover per-model channel
 * layouts, what unrecognised bytes show, rebuilding a channel when its sensor type changes, where
 * the output type is read from, and large counts that must not write outside the area.
 */
#include "config/SystemConfigPageId.h"
#include "tests/config/pages/PropGridTest.h"

#include <QLabel>
#include <QRegularExpression>
#include <map>

namespace {

// The I/O area covers block offsets 100 to 195.
constexpr std::size_t kArea = 100;
constexpr std::size_t kAreaSize = 96;

class IOConfigPageTest : public PropGridTest {
protected:
    void SetBytes(const std::map<std::size_t, uint8_t>& bytes) {
        for (const auto& [offset, value] : bytes)
            Block().SetU8(offset, value);
    }
    // Runs the I/O page, hands its grid to `drive` and presses OK.
    void RunPage(const std::function<void(CBCGPPropList&)>& drive, ConfigPageRules rules = {}) {
        ASSERT_EQ(RunSheet(
                      SystemConfigPageId::IOConfig,
                      [&drive](QDialog& sheet) {
                          drive(Grid(sheet));
                          Click(sheet, IDOK);
                      },
                      std::move(rules)),
                  IDOK);
    }
    // Even a read-only look goes through OK, since PageText uses RunPage.
    QStringList PageText(ConfigPageRules rules = {}) {
        QStringList text;
        RunPage([&text](CBCGPPropList& grid) { text = GridText(grid); }, std::move(rules));
        return text;
    }
};

TEST_F(IOConfigPageTest, GridOfEachLayout) {
    const struct {
        int32_t model;
        int counts[4];
        std::map<std::size_t, uint8_t> bytes;
        QStringList text;
    } cases[] = {
        {1036,
         {14, 10, 1, 0},
         {{108, 0}, {112, 3}, {116, 6}, {120, 10}},
         {"数字量输入/", "  X地址 = X0-X15", "数字量输出/", "  Y地址 = Y0-Y11", "模拟量输入/", "  通道0/-",
          "    传感器类型 = NTC {NTC..Voltage/15} #1000:0", "    滤波深度 = 3 {无滤波..25/26} #1001:0",
          "    NTC R25 = 10K {2K..40.27K/13} #1003:0", "    RTC B值 = 3950 {2600..4750/20} #1004:0", "    地址 = AI0"}},
        {1036,
         {0, 0, 1, 0},
         {{108, 15}, {112, 26}, {116, 0}},
         {"模拟量输入/", "  通道0/-", "    传感器类型 = 错误 {NTC..Voltage/15} #1000:0",
          "    滤波深度 = 错误 {无滤波..25/26} #1001:0", "    地址 = AI0"}},
        {2010,
         {0, 0, 2, 0},
         {{108, 0}, {109, 7}},
         {"模拟量输入/", "  通道0/-", "    类型 = K-TC {PT100|K-TC} #1000:0", "    地址 = AI0", "  通道1/-",
          "    类型 = PT100 {PT100|K-TC} #1000:1", "    地址 = AI1"}},
        {1045,
         {0, 0, 1, 1},
         {{108, 1}, {109, 0}, {115, 1}},
         {"模拟量输入/", "  通道0/-", "    类型 = 电压型 5V {电压型 10V|电压型 5V|电流型|NTC} #1000:0",
          "    地址 = AI0", "模拟量输出/", "  通道0/-", "    类型 = 电流型 {电压型|电流型} #2000:0", "    地址 = AQ0"}},
        {1032,
         {0, 0, 1, 1},
         {{108, 5}, {114, 1}},
         {"模拟量输入/", "  通道0/-", "    类型 = 电压型 {电压型} typed #1000:0", "    地址 = AI0", "模拟量输出/",
          "  通道0/-", "    类型 = 电流型 {电压型|电流型} #2000:6", "    地址 = AQ0"}},
        {1043,
         {0, 0, 1, 1},
         {{108, 3}, {112, 1}},
         {"模拟量输入/", "  通道0/-", "    类型 = NTC {电压型|电流型|PT1000} #1000:0", "    地址 = AI0", "模拟量输出/",
          "  通道0/-", "    类型 = 电压型 {电压型} #2000:4", "    地址 = AQ0"}},
        {2038,
         {0, 0, 1, 1},
         {{108, 1}, {112, 9}},
         {"模拟量输入/", "  通道0/-", "    类型 = 电流型 {电压型|电流型} #1000:0", "    地址 = AI0", "模拟量输出/",
          "  通道0/-", "    类型 = 电压型 {电压型|电流型} #2000:4", "    地址 = AQ0"}},
        {1012,
         {0, 0, 1, 1},
         {},
         {"模拟量输入/", "  通道0/", "    地址 = AI0", "模拟量输出/", "  通道0/", "    地址 = AQ0"}},
        {1017,
         {0, 0, 4, 0},
         {},
         {"模拟量输入/", "  通道0/-", "    类型 = 热电阻PT100 #1000:0", "    地址 = AI0", "  通道1/-",
          "    类型 = 热电阻PT100 #1000:1", "    地址 = AI1", "  通道2/-", "    类型 = 热电阻PT100 #1000:2",
          "    地址 = AI2", "  通道3/-", "    类型 = 电压型（0V~10V） #1000:3", "    地址 = AI3"}},
        {3120, {0, 8, 4, 2}, {}, {"数字量输入/", "数字量输出/", "  Y地址 = Y0-Y7", "模拟量输入/", "模拟量输出/"}},
        {1056, {16, 0, 0, 2}, {}, {"数字量输入/", "  X地址 = X0-X17", "数字量输出/", "模拟量输出/"}},
        {1036, {1, 0, 0, 0}, {}, {"数字量输入/", "  X地址 = X0-X0", "数字量输出/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " AINPUT " << c.counts[2]);
        // The project and block are shared by all cases, and SetBytes only sets the listed
        // offsets. Bytes left by an earlier case therefore remain for later ones.
        SetModel(c.model);
        SetCounts(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
        SetBytes(c.bytes);
        EXPECT_EQ(PageText(), c.text);
    }
}

TEST_F(IOConfigPageTest, Model1056ShowsItsFiveChannelsWhateverTheCountUnlessTheRevisionDropsIt) {
    SetModel(1056);
    SetCounts(0, 0, 2, 0);
    const QStringList text = PageText();
    // Counts the channel group rows; five appear although SetCounts gave two analog inputs.
    EXPECT_EQ(text.filter(QRegularExpression(QStringLiteral("^  通道\\d/-$"))).size(), 5);
    EXPECT_TRUE(text.contains(QStringLiteral("    传感器类型 = 电流型 {电流型} #1000:4")))
        << text.join(u'\n').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("    滤波深度 = 无滤波 {无滤波..25/26} #1001:4")));

    // Under the revision rules, the same model shows only the empty analog input group, and OK
    // still marks the project modified.
    EXPECT_EQ(PageText(VariantTraits::Revision201908()), QStringList{"模拟量输入/"});
    EXPECT_TRUE(m_project.IsModified());
}

TEST_F(IOConfigPageTest, RevisionsWithoutTheModel1056LayoutPassItsAnalogBytesThrough) {
    for (const VariantTraits& revision : {VariantTraits::Revision201908(), VariantTraits::Revision201906()}) {
        SetModel(1056);
        SetCounts(0, 0, 4, 0);
        // Sets offsets 108 to 195, 88 bytes in all, each to the low byte of offset × 7. For
        // example, 108 × 7 = 756 gives 0xf4. Any rewrite of one of these bytes would show in the
        // comparison.
        for (std::size_t offset = 108; offset <= 195; ++offset)
            Block().SetU8(offset, static_cast<uint8_t>(offset * 7));
        const QByteArray before = BlockHex(108, 88);
        m_project.SetModified(false);
        EXPECT_EQ(PageText(revision), QStringList{"模拟量输入/"});
        EXPECT_TRUE(m_project.IsModified());
        // The project is marked modified, yet every one of those bytes is as it was.
        EXPECT_EQ(BlockHex(108, 88), before);
    }
}

TEST_F(IOConfigPageTest, SensorTypeChangeRebuildsTheChannel) {
    SetModel(1036);
    SetCounts(0, 0, 2, 0);
    // Byte 108 is written by the channel-0 sensor type row, as the later checks show. Bytes 116
    // and 120 are checked at the end as well.
    SetBytes({{108, 0}, {116, 2}, {120, 4}});
    RunPage([](CBCGPPropList& grid) {
        CBCGPProp* channel = Row(grid, QStringLiteral("通道0"));
        OpenGroup(grid, *channel);
        // Choosing Pt100 replaces the channel's rows: a 线制 row appears at index 2, and 滤波深度 reads
        // 无滤波.
        ChooseOption(grid, *Row(grid, QStringLiteral("传感器类型"), channel), QStringLiteral("Pt100"));
        EXPECT_TRUE(channel->IsExpanded());
        QStringList rows;
        for (int i = 0; i < channel->GetSubItemsCount(); ++i)
            rows << channel->GetSubItem(i)->GetName() + u'=' + channel->GetSubItem(i)->GetValue();
        EXPECT_EQ(rows, (QStringList{"传感器类型=Pt100", "滤波深度=无滤波", "线制=4", "地址=AI0"}));
        // The new row must have a valid rectangle, so it is laid out in the grid and not only
        // present as a sub-item.
        EXPECT_TRUE(grid.GetItemRect(*channel->GetSubItem(2), 1).isValid());
        EXPECT_TRUE(channel->GetSubItem(0)->IsModified());

        // The new wire count row stores its choice.
        ChooseOption(grid, *channel->GetSubItem(2), QStringLiteral("3"));
    });
    // Pt100 stores 1 at 108, the wire count 3 stores 1 at 116, and byte 120 is left at 4.
    EXPECT_EQ(Block().U8(108), 1);
    EXPECT_EQ(Block().U8(116), 1);
    EXPECT_EQ(Block().U8(120), 4);
}

// The output type is shown from the byte it is written to, whatever the model's analog input count.
TEST_F(IOConfigPageTest, OutputTypeShowsAgainFromTheByteItWasWrittenTo) {
    SetModel(1045);
    SetCounts(0, 0, 7, 1);
    RunPage([](CBCGPPropList& grid) {
        // Item data 2000 × 65536 is category 2000, index 0, the first output's type row.
        CBCGPProp* type = grid.FindItemByData(2000 * 65536);
        ASSERT_NE(type, nullptr);
        OpenGroup(grid, *type->GetParent());
        grid.SetCurSel(type);
        EXPECT_EQ(grid.findChild<QLabel*>(QStringLiteral("descriptionName"))->text(), QStringLiteral("类型"));
        ChooseOption(grid, *type, QStringLiteral("电流型"));
    });
    // With seven inputs, the output type lands at byte 115.
    EXPECT_EQ(Block().U8(115), 1);

    // With fewer inputs, the row still reads 电流型, and byte 112 is left at 0.
    SetCounts(0, 0, 4, 1);
    RunPage([](CBCGPPropList& grid) {
        EXPECT_EQ(grid.FindItemByData(2000 * 65536)->GetValue(), QStringLiteral("电流型"));
    });
    EXPECT_EQ(Block().U8(112), 0);
}

// Channels whose bytes would lie past the I/O area get no items, so nothing is written outside it.
TEST_F(IOConfigPageTest, LargeCatalogCountsStayInsideTheArea) {
    SetModel(1050);
    SetCounts(0, 0, 40, 3);
    // Zeroed so that the one expected write, 19 at byte 195 from choosing 4750, is the only
    // difference from `before`.
    Block().Fill(kArea, kAreaSize, 0);
    const SystemConfigBlock before = Block();
    RunPage([](CBCGPPropList& grid) {
        CBCGPProp* inputs = Row(grid, QStringLiteral("模拟量输入"));
        ASSERT_EQ(inputs->GetSubItemsCount(), 22); // 108 + 4 × 21 + 3 = 195
        CBCGPProp* last = inputs->GetSubItem(21);
        EXPECT_EQ(last->GetName(), QStringLiteral("通道21"));
        OpenGroup(grid, *last);
        ChooseOption(grid, *Row(grid, QStringLiteral("RTC B值"), last), QStringLiteral("4750"));
        // With three outputs requested, the output group still gets no channel items.
        EXPECT_EQ(Row(grid, QStringLiteral("模拟量输出"))->GetSubItemsCount(), 0);
    });
    EXPECT_EQ(Block().U8(195), 19);
    // Checks the whole block, not only the I/O area.
    for (std::size_t offset = 0; offset < SystemConfigBlock::kSize; ++offset) {
        if (offset != 195) {
            EXPECT_EQ(Block().U8(offset), before.U8(offset)) << "offset " << offset;
        }
    }
}

} // namespace
