/*
 * Checks the data tools' range check, element lists, CSV line format and CSV reader against the
 * fixture project's model. WriteFile puts a file's content in place, and UserDataCsv::Read parses
 * it with Types(). Each rejected line shows a message box, so a test queues one OK answer per
 * expected message before reading and compares only the messages added since.
 */
#include "comm/UserDataCsv.h"
#include "comm/UserDataRanges.h"
#include "config/model/RetentiveRanges.h"
#include "tests/comm/plcdata/PlcDataFixture.h"

#include <QFile>

namespace {

using Kind = SimulatedPlcLink::Kind;

class UserDataFormatTest : public PlcDataTest {
protected:
    // The loaded model's address types, which decide which elements the range check and the reader
    // accept.
    const CAddrTypeTable& Types() { return project.GetConfigCollection().AddrTypeTable; }

    // Always the same name, so each case overwrites the last; the QFile closes on return, so the
    // content is flushed before the reader opens it.
    QString WriteFile(const QByteArray& content) {
        const QString path = FilePath(QStringLiteral("data.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

QStringList Names(const std::vector<UserDataElement>& elements) {
    QStringList names;
    for (const UserDataElement& element : elements)
        names << element.Name();
    return names;
}

// Each area has its own refusal text, 826 for M through 830 for D, whatever went wrong: an empty
// or non-numeric text, a number past the area, or a first above the last.
TEST_P(UserDataFormatTest, RangeChecksRefuseAreaByArea) {
    const struct {
        QStringList texts;
        int refusal;
    } cases[] = {
        {{"500", "1023", "500", "999", "100", "199", "220", "255", "200", "511"}, 0},
        {{"0", "0", "0", "0", "0", "200", "220", "255", "0", "0"}, 828},
        {{"0", "0", "0", "0", "0", "0", "199", "255", "0", "0"}, 829},
        {{"0", "0", "0", "0", "0", "0", "200", "200", "300", "250"}, 830},
        {{"0", "70000", "0", "0", "0", "0", "200", "200", "0", "0"}, 826},
        {{"0", "0", "abc", "0", "0", "0", "200", "200", "0", "0"}, 827},
        {{"0", "0", "0", "4096", "0", "0", "200", "200", "0", "0"}, 827},
        {{"0", "0", "0", "0", "0", "0", "200", "256", "0", "0"}, 829},
        {{"0", "0", "0", "0", "0", "0", "200", "200", "5000", "8000"}, 830},
        {{"", "0", "0", "0", "0", "0", "200", "200", "0", "0"}, 826},
    };
    for (const auto& c : cases) {
        UserDataRangeTexts texts;
        std::copy(c.texts.begin(), c.texts.end(), texts.begin());
        UserDataRangeValues values{};
        EXPECT_EQ(CheckUserDataRanges(texts, Types(), values), c.refusal) << c.texts.join(u' ').toStdString();
    }
}

TEST_P(UserDataFormatTest, ElementListsFollowTheRanges) {
    const std::vector<UserDataElement> defaults = UserDataElements(RangeValues(RetentiveRanges::Defaults()));
    ASSERT_EQ(defaults.size(), 1472u);
    EXPECT_EQ(defaults.front().Name(), QStringLiteral("M500"));
    EXPECT_EQ(defaults.back().Name(), QStringLiteral("D511"));

    // Equal ends select nothing, while 10 and 11 select both.
    EXPECT_EQ(Names(UserDataElements({10, 10, 0, 0, 0, 0, 200, 200, 0, 0})), QStringList());
    EXPECT_EQ(Names(UserDataElements({10, 11, 0, 0, 0, 0, 200, 200, 0, 0})), (QStringList{"M10", "M11"}));
    // Names come from each element's own area and number, never back from its Modbus address.
    const auto high = UserDataElements({0, 0, 0, 0, 0, 0, 200, 200, 5000, 5001});
    EXPECT_EQ(Names(high), (QStringList{"D5000", "D5001"}));
    // D5000's Modbus address is 5001, yet its name stays D5000.
    EXPECT_EQ(high.front().element.Addr, 5001);
}

TEST_P(UserDataFormatTest, LinesCarryNameAndSignedValue) {
    auto element = [](UserDataArea area, int number, std::initializer_list<uint8_t> bytes) {
        UserDataElement item = *UserDataElement::Make(area, number);
        std::copy(bytes.begin(), bytes.end(), item.element.Value.begin());
        return item;
    };
    // Values are little-endian and signed: FE FF is −2, FB FF FF FF is −5, and 10 27 is 0x2710 =
    // 10000. A bit prints 1 for 0x03, both counter areas print with C, and every line ends in
    // CRLF.
    EXPECT_EQ(UserDataCsv::Line(element(UserDataArea::M, 500, {0x03})), "M500,1\r\n");
    EXPECT_EQ(UserDataCsv::Line(element(UserDataArea::S, 7, {0x00})), "S7,0\r\n");
    EXPECT_EQ(UserDataCsv::Line(element(UserDataArea::C16, 10, {0xFE, 0xFF})), "C10,-2\r\n");
    EXPECT_EQ(UserDataCsv::Line(element(UserDataArea::C32, 200, {0xFB, 0xFF, 0xFF, 0xFF})), "C200,-5\r\n");
    EXPECT_EQ(UserDataCsv::Line(element(UserDataArea::D, 9500, {0x10, 0x27})), "D9500,10000\r\n");
}

TEST_P(UserDataFormatTest, ReaderTakesWhatTheWriterWrites) {
    // Both line ends are read, and the last line needs none.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
        const QByteArray content = "M10,1" + end + "C205,-2" + end + "X3,1" + end + "D100,12a" + end + "D101,70000" +
                                   end + "M,1" + end + "M1234567890123,1" + end + "S5,2" + end + "d7,-32768" + end +
                                   ",5" + end + "D8," + end + "S4,0";
        std::vector<UserDataElement> elements;
        const int shown = static_cast<int>(Messages().size());
        // Five rows are refused with a message: the values 12a, 70000 and 2 for a bit (836), and
        // the names M and M1234567890123 (709); X3, ",5" and "D8," are dropped silently.
        for (int i = 0; i < 5; ++i)
            m_prompts.AnswerMessageBox(IDOK);
        // Read still returns true after the refused rows.
        ASSERT_TRUE(UserDataCsv::Read(WriteFile(content), Types(), elements));
        // Lowercase d7 is read as D7; C205 is a 32-bit counter, so it has Count 2 and −2
        // sign-extended to FF in its top byte.
        EXPECT_EQ(Names(elements), (QStringList{"M10", "C205", "D7", "S4"}));
        EXPECT_EQ(elements[1].element.Count, 2);
        EXPECT_EQ(elements[1].element.Value[0], 0xFE);
        EXPECT_EQ(elements[1].element.Value[3], 0xFF);
        EXPECT_EQ(Messages().mid(shown),
                  (QStringList{Text(836) + "'12a'", Text(836) + "'70000'", Text(709) + "'M'",
                               Text(709) + "'M1234567890123'", Text(836) + "'2'"}));
    }
}

// An element the model refuses ends the read with false and the area's refusal text: M1 is kept,
// and M2 after it is never read.
TEST_P(UserDataFormatTest, ReaderStopsAtAnElementTheModelRefuses) {
    const struct {
        QByteArray row;
        int refusal;
    } cases[] = {{"D9999,1", 830}, {"C256,1", 829}, {"M8000,1", 826}, {"S4096,0", 827}, {"D65535,1", 830}};
    for (const auto& c : cases) {
        std::vector<UserDataElement> elements;
        const int shown = static_cast<int>(Messages().size());
        m_prompts.AnswerMessageBox(IDOK);
        EXPECT_FALSE(UserDataCsv::Read(WriteFile("M1,1\r\n" + c.row + "\r\nM2,1\r\n"), Types(), elements));
        EXPECT_EQ(Names(elements), QStringList{"M1"}) << c.row.toStdString();
        EXPECT_EQ(Messages().mid(shown), QStringList{Text(c.refusal)}) << c.row.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Model, UserDataFormatTest, ::testing::Values(Kind::Tcp), [](const auto& info) {
    return std::string(KindName(info.param));
});

} // namespace
