/*
 * Sheet tests of the power-off save page. Each case types start and end texts for the M, S, C16,
 * C32 and D areas into the page's edits, presses OK and reads the ranges back from the
 * configuration block. CheckRanges runs a list of cases on a chosen model and optional page rules.
 * An accepted case must store exactly the typed ranges and mark the project modified. A refused
 * one must show the expected resource message, leave the sheet for Cancel and change nothing.
 * Other tests cover an area the model lacks, a bad range that blocks page switching, and restoring
 * defaults.
 */
#include "config/RetentiveRangeRules.h"
#include "config/SystemConfigPageId.h"
#include "config/model/RetentiveRanges.h"
#include "tests/config/pages/ConfigSheetTest.h"

#include <QLabel>

namespace {

// Start and end edits of M, S, C16, C32 and D.
constexpr int kEdits[5][2] = {{1253, 1254}, {1255, 1256}, {1258, 1261}, {1260, 1263}, {1259, 1262}};
constexpr int kRestoreDefaults = 1264;

using RangeTexts = std::array<const char*, 10>;

class PowerOffSavePageTest : public ConfigSheetTest {
protected:
    // Text i goes to kEdits[i / 2][i % 2], so even texts fill start edits and odd ones end edits,
    // in area order; for example text 5 lands in 1261, the end edit of C16.
    static void TypeRanges(QDialog& sheet, const RangeTexts& texts) {
        for (int i = 0; i < 10; ++i)
            Retype(PageControl<QLineEdit>(sheet, kEdits[i / 2][i % 2]), QString::fromLatin1(texts[i]));
    }
    // Builds the expected ranges from the same texts, pairing texts 2k and 2k + 1 as start and end
    // of area k, so RangeTexts must follow the Area enumeration's order. QByteArray::toUShort
    // yields 0 for text it can't read as a 16-bit value, such as 70000; only accepted cases are
    // compared, and there every text converts.
    static RetentiveRanges Ranges(const RangeTexts& texts) {
        RetentiveRanges ranges;
        for (std::size_t area = 0; area < RetentiveRanges::AreaCount; ++area)
            ranges.Set(static_cast<RetentiveRanges::Area>(area), QByteArray(texts[area * 2]).toUShort(),
                       QByteArray(texts[area * 2 + 1]).toUShort());
        return ranges;
    }
    RetentiveRanges StoredRanges() { return RetentiveRanges::Load(Block()); }

    struct RangeCase {
        RangeTexts ranges;
        int32_t model;
        int message; // 0: accepted
    };
    // Types each case's ranges on a project of its model and presses OK: accepted, or refused with the message
    // and nothing changed.
    void CheckRanges(std::initializer_list<RangeCase> cases, const ConfigPageRules& rules = {}) {
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "model " << c.model << " D " << c.ranges[8] << "-" << c.ranges[9]
                                            << " expected " << c.message);
            SetModel(c.model);
            // Clearing the flag first lets IsModified afterwards tell whether OK wrote anything.
            m_project.SetModified(false);
            const SystemConfigBlock before = Block();
            // A refusal opens a message box; the queued IDOK answers it so the sheet returns to
            // editing.
            if (c.message)
                m_prompts.AnswerMessageBox(IDOK);
            const int result = RunSheet(
                SystemConfigPageId::PowerOffSave,
                [&c](QDialog& sheet) {
                    TypeRanges(sheet, c.ranges);
                    Click(sheet, IDOK);
                    // A refused OK leaves the sheet open, so Cancel closes it and RunSheet returns
                    // IDCANCEL; after an accepted OK the sheet is already hidden.
                    if (sheet.isVisible())
                        Click(sheet, IDCANCEL);
                },
                rules);
            if (c.message == 0) {
                EXPECT_EQ(result, IDOK);
                EXPECT_EQ(StoredRanges(), Ranges(c.ranges));
                EXPECT_TRUE(m_project.IsModified());
            } else {
                EXPECT_EQ(result, IDCANCEL);
                ASSERT_FALSE(m_prompts.Shown().isEmpty());
                // Compares the last prompt, not the first, with the resource text of the expected
                // message ID.
                EXPECT_EQ(m_prompts.Shown().last().text, m_resources.LoadString(c.message));
                EXPECT_EQ(Block(), before);
                EXPECT_FALSE(m_project.IsModified());
            }
        }
    }
};

// Matches RetentiveRanges::Defaults, as the restore-defaults test shows through the M and D end
// edits reading 1023 and 511.
const RangeTexts kDefaults{"500", "1023", "500", "999", "100", "199", "220", "255", "200", "511"};

// Per the trailing byte counts, one more D word adds two bytes (D end 550 gives 1999, 551 gives
// 2001) and two more M bits add one (M end 1025 gives exactly 2000). Model 1010 accepts 2000 and
// refuses 2001; model 1052 accepts 1988 and refuses 1989. A D end one below its start is refused,
// while start equal to end (300 to 300) is accepted.
TEST_F(PowerOffSavePageTest, RangesAreCheckedAgainstTheModelsAreasAndTheRetentionSpace) {
    CheckRanges({
        {kDefaults, 1010, 0}, // 1117 bytes
        {{"500", "1023", "500", "999", "100", "200", "220", "255", "200", "511"}, 1010, 627},
        {{"500", "1023", "500", "999", "0", "199", "199", "255", "200", "511"}, 1010, 628},
        {{"500", "1023", "500", "999", "100", "199", "220", "255", "300", "299"}, 1010, 629},
        {{"500", "1023", "500", "999", "100", "199", "220", "255", "300", "300"}, 1010, 0},
        {{"0", "8000", "500", "999", "100", "199", "220", "255", "200", "511"}, 1010, 625},
        {{"500", "1023", "", "4096", "100", "199", "220", "255", "200", "511"}, 1010, 626},
        {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "550"}, 1010, 0},   // 1999
        {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "551"}, 1010, 630}, // 2001
        {{"0", "1025", "0", "999", "0", "199", "200", "255", "0", "550"}, 1010, 0},   // exactly 2000
        {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "544"}, 1038, 0},   // 1987
        {{"0", "1025", "0", "999", "0", "199", "200", "255", "0", "544"}, 1052, 0},   // exactly 1988
        {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "545"}, 1052, 630}, // 1989
        // Not cut to 16 bits (70000 would read as 4464).
        {{"500", "1023", "500", "999", "100", "199", "220", "255", "200", "70000"}, 1010, 629},
        {{"70000", "1023", "500", "999", "100", "199", "220", "255", "200", "511"}, 1010, 625},
    });
}

// RetentionSpace takes the revision's fixed byte count, and the defaults then count 1097 against
// 1117 in the current build. Under this revision models 1010 and 1052 both accept up to exactly
// 2000, while 1038 accepts exactly 1990 and refuses 1991.
TEST_F(PowerOffSavePageTest, Revision201908CountsTwentyBytesLessAndLimitsOnlyModel1038) {
    EXPECT_EQ(RetentiveRangeRules::RetentionSpace(
                  Ranges(kDefaults), ConfigPageRules(VariantTraits::Revision201908()).RetentionFixedBytes()),
              1097);
    CheckRanges(
        {
            {kDefaults, 1010, 0},
            {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "560"}, 1010, 0},   // 1999
            {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "561"}, 1010, 630}, // 2001
            {{"0", "1025", "0", "999", "0", "199", "200", "255", "0", "560"}, 1052, 0},   // exactly 2000
            {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "561"}, 1052, 630},
            {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "555"}, 1038, 0},   // 1989
            {{"0", "1025", "0", "999", "0", "199", "200", "255", "0", "555"}, 1038, 0},   // exactly 1990
            {{"0", "1023", "0", "999", "0", "199", "200", "255", "0", "556"}, 1038, 630}, // 1991
        },
        VariantTraits::Revision201908());
}

TEST_F(PowerOffSavePageTest, AModelWithoutTheAreaRefusesItsRange) {
    // The area list has no S entry, so OK refuses the page's S range and the sheet stays open
    // until Cancel.
    SetAreas({{"M", 0, 7999}, {"C", 0, 255}, {"D", 0, 7999}});
    m_prompts.AnswerMessageBox(IDOK);
    RunSheet(SystemConfigPageId::PowerOffSave, [](QDialog& sheet) {
        Click(sheet, IDOK);
        EXPECT_TRUE(sheet.isVisible());
        Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(m_prompts.Shown().last().text, QStringLiteral("掉电保存地址S范围设置错误"));
}

TEST_F(PowerOffSavePageTest, ABadRangeKeepsThePageUntilMended) {
    m_prompts.AnswerMessageBox(IDOK);
    RunSheet(SystemConfigPageId::PowerOffSave, [](QDialog& sheet) {
        // 1261 is the end edit of C16; 200 is refused there, so the click on page row 1 is blocked
        // and the sheet stays on row 2 with this page's header.
        Retype(PageControl<QLineEdit>(sheet, 1261), QStringLiteral("200"));
        ClickPage(sheet, 1);
        EXPECT_EQ(PageList(sheet).currentRow(), 2);
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("pageHeader"))->text(), QStringLiteral("掉电保存设置"));
        // With 150 the range passes and the same click moves to row 1.
        Retype(PageControl<QLineEdit>(sheet, 1261), QStringLiteral("150"));
        ClickPage(sheet, 1);
        EXPECT_EQ(PageList(sheet).currentRow(), 1);
        Click(sheet, IDOK);
    });
    ASSERT_EQ(m_prompts.Shown().size(), 2);
    EXPECT_EQ(m_prompts.Shown()[1].text, QStringLiteral("掉电保存地址C16范围设置错误"));
    // OK stored the mended value, not the refused 200.
    EXPECT_EQ(StoredRanges().End(RetentiveRanges::C16), 150);
}

TEST_F(PowerOffSavePageTest, RestoringDefaultsChangesTheBlockOnlyOnOk) {
    RetentiveRanges custom;
    custom.Set(RetentiveRanges::M, 0, 100);
    custom.Set(RetentiveRanges::S, 0, 100);
    custom.Set(RetentiveRanges::C16, 0, 10);
    custom.Set(RetentiveRanges::C32, 200, 210);
    custom.Set(RetentiveRanges::D, 0, 10);
    // Cancel runs first; the custom ranges are stored again before each pass so both buttons start
    // from them.
    for (const int button : {IDCANCEL, IDOK}) {
        custom.Store(Block());
        const SystemConfigBlock before = Block();
        RunSheet(SystemConfigPageId::PowerOffSave, [button](QDialog& sheet) {
            // 1254 is the end edit of M and 1262 that of D, so after the restore they show
            // kDefaults' 1023 and 511.
            EXPECT_EQ(PageControl<QLineEdit>(sheet, 1254)->text(), QStringLiteral("100"));
            Click(sheet, kRestoreDefaults);
            EXPECT_EQ(PageControl<QLineEdit>(sheet, 1254)->text(), QStringLiteral("1023"));
            EXPECT_EQ(PageControl<QLineEdit>(sheet, 1262)->text(), QStringLiteral("511"));
            Click(sheet, button);
        });
        // Cancel must leave the whole block as it was, not only the ranges.
        if (button == IDCANCEL)
            EXPECT_EQ(Block(), before);
        else
            EXPECT_EQ(StoredRanges(), RetentiveRanges::Defaults());
    }
}

} // namespace
