/*
 * Tests the pieces that turn a build tool's output into shown lines. StreamLineCutter cuts raw
 * reads into lines. FilterCompilerLine shortens and lowercases compiler messages. UnmapInstNames
 * shows generated user function names as MacroEntry. The cutter takes reads through Feed and hands
 * each complete line to a sink; Finish hands over what is left, and Reset drops a partial line.
 * Each rule is pinned by a table of cases.
 */
#include "codegen/CompilerLineFilter.h"
#include "codegen/StreamLineCutter.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Feeds every read in order through one cutter and collects each line handed to the sink,
// including those from Finish. A case's result therefore shows the whole stream's lines, however
// the reads split it.
QList<QByteArray> Cut(const QList<QByteArray>& reads) {
    QList<QByteArray> lines;
    const auto sink = [&lines](const QByteArray& line) { lines << line; };
    StreamLineCutter cutter;
    for (const QByteArray& read : reads)
        cutter.Feed(read, sink);
    cutter.Finish(sink);
    return lines;
}

} // namespace

// As the cases show, a LF ends a line but a CR before it stays. Empty lines and whitespace after a
// break are dropped, even when they span reads. Bytes pass through undecoded, so a character split
// between reads is simply joined. For example, "a\r\n\r\n  b\r\nc" gives "a\r", "b\r", "c": the
// second CR LF and the two spaces vanish. The first line keeps its leading blanks.
TEST(StreamLineCutter, CutsAStreamAsOnePieceWhateverItsReads) {
    const struct {
        const char* what;
        QList<QByteArray> reads;
        QList<QByteArray> lines;
    } cases[] = {
        {"CR LF, an empty and an indented line", {"a\r\n\r\n  b\r\nc"}, {"a\r", "b\r", "c"}},
        {"the same in single bytes", {"a", "\r", "\n", "\r", "\n", " ", " ", "b", "\r\n", "c"}, {"a\r", "b\r", "c"}},
        {"a leading LF gives one empty line", {"\nrest"}, {"", "rest"}},
        {"the first line keeps its indentation", {"  x\n\ty\n"}, {"  x", "y"}},
        {"a line split between reads", {"ab", "c\nd"}, {"abc", "d"}},
        {"whitespace after a break spans reads", {"a\n", "\n", "\t b\n"}, {"a", "b"}},
        {"a two-byte character split between reads", {"x\xce", "\xc2y\n"}, {"x\xce\xc2y"}},
        {"nothing", {}, {}},
        {"only line breaks after the first line", {"a\n\n\n"}, {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cut(c.reads), c.lines) << c.what;
}

// Reset drops the unfinished "  unfinished" tail, so the LF that opens the next feed ends an empty
// line, giving "one", "", "next".
TEST(StreamLineCutter, StartsAfreshAfterFinishAndReset) {
    QList<QByteArray> lines;
    const auto sink = [&lines](const QByteArray& line) { lines << line; };
    StreamLineCutter cutter;
    cutter.Feed("one\n  unfinished", sink);
    cutter.Reset();
    cutter.Feed("\nnext", sink);
    cutter.Finish(sink);
    EXPECT_EQ(lines, (QList<QByteArray>{"one", "", "next"}));
}

// Per the cases, the text in front of the first file name that carries a line number is cut, and
// either separator counts. The rest is lowercased. A line with no such location is only
// lowercased, and a null string stays null.
TEST(FilterCompilerLine, CutsThePathInFrontOfACompilerLocation) {
    const struct {
        QString line;
        QString filtered;
    } cases[] = {
        {QStringLiteral("D:\\p\\x\\user.c:5: warning: bad value"), QStringLiteral("user.c:5: warning: bad value")},
        {QStringLiteral("C:\\Work\\Demo\\Demo\\User.c:12: Error: X"), QStringLiteral("user.c:12: error: x")},
        {QStringLiteral("/home/ann/Plant/Plant/Ramp.c:7:3: error: Y"), QStringLiteral("ramp.c:7:3: error: y")},
        {QStringLiteral("In file included from /b/USER.H:3,"), QStringLiteral("user.h:3,")},
        {QStringLiteral("at D:\\p/mixed\\Seps.h:1: note"), QStringLiteral("seps.h:1: note")},
        {QStringLiteral("/p/a.h:1: see a.c:2:"), QStringLiteral("a.h:1: see a.c:2:")},
        {QStringLiteral("collect2: Error: ld returned 1 exit status"),
         QStringLiteral("collect2: error: ld returned 1 exit status")},
        {QStringLiteral("user.c:9: in function"), QStringLiteral("user.c:9: in function")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        QString line = c.line;
        FilterCompilerLine(line);
        EXPECT_EQ(line, c.filtered) << c.line.toStdString();
    }
}

// The line mentions the name in lower case while the list holds it in upper case, so the match
// ignores case. An empty name in the list matches nothing, and a line naming no instruction is
// left as it is.
TEST(UnmapInstNames, ShowsUserFunctionNamesAsMacroEntry) {
    const QString function = QStringLiteral("USER_FUN_0123ABCD_4567_89ab_CDEF_0123456789AB");
    const struct {
        QString line;
        QStringList names;
        QString shown;
    } cases[] = {
        {QStringLiteral("ramp.c:3: error: 'user_fun_0123abcd_4567_89ab_cdef_0123456789ab' undeclared"),
         {function},
         QStringLiteral("ramp.c:3: error: 'MacroEntry' undeclared")},
        {QStringLiteral("ramp.c: in function 'user_fun_0123abcd_4567_89ab_cdef_0123456789ab': x"),
         {QString(), QStringLiteral("USER_FUN_OTHER"), function},
         QStringLiteral("ramp.c: in function 'MacroEntry': x")},
        {QStringLiteral("user.c:1: no instruction named here"),
         {QString()},
         QStringLiteral("user.c:1: no instruction named here")},
    };
    for (const auto& c : cases) {
        QString line = c.line;
        UnmapInstNames(line, c.names);
        EXPECT_EQ(line, c.shown);
    }
}
