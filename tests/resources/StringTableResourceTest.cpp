/*
 * Tests StringTableResource, which reads lines of an id, a tab and a text from one or more files,
 * turning backslash escapes in the text into characters. AddFile returns a list of problems, each
 * starting with "file:line: "; bad lines are skipped while the rest of the file is still read.
 * When files are added one after another, the first text for an id is kept.
 */
#include "platform/StringTableResource.h"

#include "tests/resources/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(StringTableResourceTest, ReadsIdsAndUnescapesTexts) {
    StringTableResource table;
    const QStringList problems = table.AddFile("# comment\n"
                                               "101\tplain\r\n"
                                               "\n"
                                               "102\t  two\\nlines\\tand\\\\slash\\r\\n\n"
                                               "65535\t\n",
                                               QStringLiteral("a.tsv"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(table.Text(101), QStringLiteral("plain"));
    EXPECT_EQ(table.Text(102), QStringLiteral("  two\nlines\tand\\slash\r\n"));
    EXPECT_TRUE(table.Contains(65535));
    EXPECT_EQ(table.Text(65535), QString());
    EXPECT_EQ(table.Ids(), (QList<int>{101, 102, 65535}));
}

TEST(StringTableResourceTest, MissingIdGivesEmptyText) {
    StringTableResource table;
    table.AddFile("1\tone\n", QStringLiteral("a.tsv"));
    EXPECT_FALSE(table.Contains(2));
    EXPECT_TRUE(table.Text(2).isEmpty());
}

TEST(StringTableResourceTest, BadLinesAreSkippedAndReported) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // An id must be plain ASCII digits from 1 to 65535 at the very start of the line, followed by
    // a tab. A backslash must begin a known escape.
    const Case cases[] = {
        {"abc\ttext", "expected an id"},          {"0\ttext", "expected an id"},   {"65536\ttext", "expected an id"},
        {"-5\ttext", "expected an id"},           {" 5\ttext", "expected an id"},  {"5 text", "expected an id"},
        {"\xef\xbc\x95\ttext", "expected an id"}, // a full-width digit
        {"5\tbad \\q escape", "backslash"},       {"5\ttrailing \\", "backslash"},
    };
    for (const Case& c : cases) {
        StringTableResource table;
        const QStringList problems = table.AddFile(c.line, QStringLiteral("x.tsv"));
        ASSERT_EQ(problems.size(), 1) << c.line;
        EXPECT_TRUE(problems[0].startsWith(QStringLiteral("x.tsv:1: "))) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains(QLatin1String(c.problem))) << problems[0].toStdString();
        EXPECT_TRUE(table.Ids().isEmpty()) << c.line;
    }
}

TEST(StringTableResourceTest, DuplicateIdKeepsFirstTextAcrossFiles) {
    StringTableResource table;
    EXPECT_TRUE(table.AddFile("7\tfirst\n", QStringLiteral("a.tsv")).isEmpty());
    const QStringList problems = table.AddFile("8\tok\n7\tsecond\n", QStringLiteral("b.tsv"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0], QStringLiteral("b.tsv:2: string 7 is already defined"));
    EXPECT_EQ(table.Text(7), QStringLiteral("first"));
    EXPECT_EQ(table.Text(8), QStringLiteral("ok"));
}
