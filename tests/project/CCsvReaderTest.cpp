/*
 * Tests CCsvReader, which cuts bytes into rows on line feeds and into fields on commas. GetCsvCell
 * is 1-based and returns nullopt for any cell outside what was read. Parameterised cases, named
 * through PrintTo and the name generator, cover line endings, empty lines and out-of-range cells.
 * Other tests cover the kMaxFields, kMaxRows and kMaxLineBytes limits, GBK content in a
 * UTF-8-named file, and a failed file read.
 */
#include "project/CCsvReader.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CsvCase {
    const char* name;
    QByteArray text;
    int32_t rowCount;
    // Row, column and the expected field; null for none.
    std::vector<std::tuple<int32_t, int32_t, const char*>> cells;
};

// Lets gtest print a failing case by its name instead of raw bytes.
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvCutting : public ::testing::TestWithParam<CsvCase> {};

} // namespace

// Only "\n" splits lines, so "\r" stays in the last field ("Main speed\r"). Empty text still
// counts as one row with no cells. "\na\n\n\nb\n" gives 5 rows, because the final line feed adds
// none. Empty lines have no field, while an empty field between commas is "".
TEST_P(CsvCutting, CutsLinesAndFields) {
    const CsvCase& c = GetParam();
    CCsvReader reader;
    reader.ReadCsvText(c.text);
    EXPECT_EQ(reader.GetRowCount(), c.rowCount);
    for (const auto& [row, column, expected] : c.cells) {
        const std::optional<QByteArray> cell = reader.GetCsvCell(row, column);
        if (expected)
            EXPECT_EQ(cell, std::optional<QByteArray>(expected)) << row << ',' << column;
        else
            EXPECT_EQ(cell, std::nullopt) << row << ',' << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvCutting,
    ::testing::Values(
        CsvCase{"CrLf",
                "D10,Speed,Main speed\r\n",
                1,
                {{1, 1, "D10"}, {1, 2, "Speed"}, {1, 3, "Main speed\r"}, {1, 4, nullptr}, {2, 1, nullptr}}},
        CsvCase{"NoFinalLineFeed", "a\nb,c", 2, {{1, 1, "a"}, {2, 2, "c"}}},
        CsvCase{"EmptyFile", "", 1, {{1, 1, nullptr}}},
        CsvCase{"EmptyLinesKeepTheirNumbers",
                "\na\n\n\nb\n",
                5,
                {{1, 1, nullptr}, {2, 1, "a"}, {3, 1, nullptr}, {5, 1, "b"}}},
        CsvCase{
            "ThreeCommasFourFields", "a,,b,\n", 1, {{1, 1, "a"}, {1, 2, ""}, {1, 3, "b"}, {1, 4, ""}, {1, 5, nullptr}}},
        CsvCase{"OutsideTheTable", "a\n", 1, {{0, 1, nullptr}, {1, 0, nullptr}, {-1, -1, nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line carries kMaxFields + 500 numbered fields. Field kMaxFields keeps its number, the rest
// are dropped, and the next line is still read.
TEST(CCsvReader, FieldsPastTheLimitAreIgnored) {
    QByteArray line;
    for (int i = 1; i <= CCsvReader::kMaxFields + 500; ++i)
        line += QByteArray::number(i) + ',';
    CCsvReader reader;
    reader.ReadCsvText(line + "\nnext\n");
    EXPECT_EQ(reader.GetCsvCell(1, CCsvReader::kMaxFields), QByteArray::number(CCsvReader::kMaxFields));
    EXPECT_EQ(reader.GetCsvCell(1, CCsvReader::kMaxFields + 1), std::nullopt);
    EXPECT_EQ(reader.GetCsvCell(2, 1), QByteArray("next"));
}

// Exactly kMaxRows line feeds, or a line of exactly kMaxLineBytes, is accepted. One more is
// refused, and a refused read leaves no rows. ScriptedPrompts answers IDOK to the message box
// raised on refusal.
TEST(CCsvReader, TakesTextUpToItsLimitsAndRefusesWhatPassesThem) {
    const struct {
        const char* name;
        QByteArray text;
        bool read;
    } cases[] = {
        {"as many lines as the limit", QByteArray(CCsvReader::kMaxRows, '\n'), true},
        {"one line more", QByteArray(CCsvReader::kMaxRows + 1, '\n'), false},
        {"a line as long as the limit", QByteArray(CCsvReader::kMaxLineBytes, 'x'), true},
        {"one byte longer", QByteArray(CCsvReader::kMaxLineBytes + 1, 'x'), false},
    };
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        if (!c.read)
            prompts.AnswerMessageBox(IDOK);
        CCsvReader reader;
        EXPECT_EQ(reader.ReadCsvText(c.text), c.read) << c.name;
        EXPECT_EQ(reader.GetRowCount() > 0, c.read) << c.name;
    }
}

// The path is Unicode while the bytes are GBK. AnsiToWide converts the cell, and the trailing "\r"
// survives.
TEST(CCsvReader, ReadsAFileWithAUtf8NameAndGbkContent) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("符号表.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("D0,\xcb\xd9\xb6\xc8\r\n"); // "速度" in GBK
    file.close();

    CCsvReader reader;
    ASSERT_TRUE(reader.ReadCsvFile(path));
    EXPECT_EQ(reader.GetPath(), path);
    EXPECT_EQ(AnsiToWide(*reader.GetCsvCell(1, 2)), QStringLiteral("速度\r"));
}

// A failed ReadCsvFile returns false and leaves the earlier text's cells in place.
TEST(CCsvReader, MissingFileIsReportedAndKeepsWhatWasRead) {
    CCsvReader reader;
    reader.ReadCsvText("a\n");
    EXPECT_FALSE(reader.ReadCsvFile(QStringLiteral("/nonexistent/none.csv")));
    EXPECT_EQ(reader.GetCsvCell(1, 1), QByteArray("a"));
}
