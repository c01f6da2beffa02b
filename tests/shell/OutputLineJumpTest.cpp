// The output window's double-click jumps: compiler lines to user sources, network lines to ladder locations.
#include "shell/OutputLineJump.h"
#include "codegen/UserCode.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/OutputJumpRecorder.h"

#include <gtest/gtest.h>

namespace {

// One scenario: the output lines, the double-clicked row, and the calls the recorder should see
// from OutputLineJump.
struct JumpCase {
    QStringList lines;
    // The double-clicked line; -1 for the last.
    int index;
    QStringList calls;
};

class OutputLineJumpTest : public ::testing::Test {
protected:
    OutputLineJumpTest() {
        // Three C files and two user instructions are set up. "Util.c" and "Util" share a stem, so
        // a single compiler line can match a file and an instruction at once.
        for (const auto& [name, kind] : {std::pair{"USER.H", CCodeProg::HeaderFile},
                                         {"USER.C", CCodeProg::SourceFile},
                                         {"Util.c", CCodeProg::SourceFile}}) {
            auto prog = std::make_unique<CCodeProg>();
            prog->SetName(QString::fromLatin1(name));
            prog->SetKind(kind);
            code.CodeProgs().Files().AddTail(std::move(prog));
        }
        for (const char* name : {"MyInst", "Util"}) {
            auto inst = std::make_unique<CUserInst>();
            inst->SetName(QString::fromLatin1(name));
            code.UserInsts().Insts().AddTail(std::move(inst));
        }
    }

    QStringList Run(const JumpCase& c) {
        recorder.calls.clear();
        // A negative index stands for the last line, so with two lines -1 becomes row 1.
        const int index = c.index < 0 ? static_cast<int>(c.lines.size()) - 1 : c.index;
        // The same recorder serves as code-editor opener and as locate-record source. Lines are
        // fetched by row through the lambda, as the output list would supply them.
        OutputLineJump(&code, &recorder, &recorder).Run([&c](int row) { return c.lines.at(row); }, index);
        return recorder.calls;
    }

    UserCode code;
    OutputJumpRecorder recorder;
};

const QString kStart = QStringLiteral("编译开始");

} // namespace

TEST_F(OutputLineJumpTest, CompilerLinesOpenEverySourceOfTheLowerCasedName) {
    // The names are lower-cased before they are compared with the line text. So "user.c:12" opens
    // USER.C at 12 while "USER.C:12" opens nothing. A line number that is not numeric becomes 0.
    // Double-clicking row 0 never jumps, even on a compiler line.
    const JumpCase cases[] = {
        {{kStart, "user.c:12: error: x"}, -1, {"file USER.C:12"}},
        // The line is compared unchanged with the lower-cased names.
        {{kStart, "USER.C:12: error: x"}, -1, {}},
        {{kStart, "myinst.c:7: warning: y"}, -1, {"inst MyInst:7"}},
        {{kStart, "user.h:5: error: z"}, -1, {"file USER.H:5"}},
        // ".c:" is looked for first, wherever it stands.
        {{kStart, "user.c:4: see user.h:2: here"}, -1, {"file USER.C:4"}},
        {{kStart, "user.h:2: from user.c:4: here"}, -1, {}},
        {{kStart, "util.c:3: error"}, -1, {"file Util.c:3", "inst Util:3"}},
        {{kStart, "user.c:abc: error"}, -1, {"file USER.C:0"}},
        {{kStart, "main.o: no line number"}, -1, {}},
        {{kStart, ""}, -1, {}},
        {{"user.c:12: error: x", kStart}, 0, {}},
    };
    for (const JumpCase& c : cases)
        EXPECT_EQ(Run(c), c.calls) << c.lines.last().toStdString();
}

TEST_F(OutputLineJumpTest, NetworkLinesLocateTheFirstRecordOfTheUnitAbove) {
    // Records 0 to 3 hold MAIN, a deleted unit, P1 without a view, and P1 again. In the third case
    // the P1 header is nearest, so record 2 is tried and then record 3.
    recorder.records = {
        {QStringLiteral("MAIN")}, {std::nullopt}, {QStringLiteral("P1"), false}, {QStringLiteral("P1")}};
    const QString mainHeader = QStringLiteral(">[MAIN]转换开始...!");
    const QString p1Header = QStringLiteral(">[P1]转换开始...!");
    const JumpCase cases[] = {
        {{kStart, mainHeader, ">>Network 3:error"}, -1, {"locate 0"}},
        {{kStart, mainHeader, ">>Network 1:a", ">>Network 12:b:c"}, -1, {"locate 0"}},
        // The nearest header above counts; a record without a view passes to the next one.
        {{kStart, mainHeader, ">>Network 1:a", p1Header, ">>Network 2:b"}, -1, {"locate 2 no view", "locate 3"}},
        {{kStart, mainHeader, ">>Network 1:a", p1Header, ">>Network 2:b"}, 2, {"locate 0"}},
        // Names compare with case; an empty line or line 0 ends the search.
        {{kStart, ">[main]转换开始...!", ">>Network 1:a"}, -1, {}},
        {{kStart, mainHeader, "", ">>Network 1:a"}, -1, {}},
        {{mainHeader, ">>Network 1:a"}, -1, {}},
        {{kStart, "MAIN]", ">>Network 1:a"}, -1, {}},
        // The first ":" must follow the network number.
        {{kStart, mainHeader, ">>Network :a"}, -1, {}},
        {{kStart, mainHeader, ">>Network 1 a"}, -1, {}},
    };
    for (const JumpCase& c : cases)
        EXPECT_EQ(Run(c), c.calls) << c.lines.join(QLatin1Char('|')).toStdString() << " @" << c.index;
}

TEST_F(OutputLineJumpTest, RecordsOfDeletedUnitsAreSkipped) {
    recorder.records = {{std::nullopt}, {QStringLiteral("MAIN")}};
    // The deleted unit's record 0 is passed over, so MAIN is found at record 1.
    EXPECT_EQ(Run({{kStart, ">[MAIN]x", ">>Network 1:a"}, -1, {}}), QStringList{"locate 1"});
}

TEST_F(OutputLineJumpTest, NothingHappensWithoutRecordsProjectOrEditors) {
    const JumpCase network{{kStart, ">[MAIN]x", ">>Network 1:a"}, -1, {}};
    // With no records set, a network line does nothing.
    EXPECT_EQ(Run(network), QStringList());

    const JumpCase compiler{{kStart, "user.c:12: e"}, -1, {}};
    // A null user code, or null opener and record source, makes a compiler line do nothing too.
    OutputLineJump(nullptr, &recorder, &recorder).Run([&](int row) { return compiler.lines.at(row); }, 1);
    OutputLineJump(&code, nullptr, nullptr).Run([&](int row) { return compiler.lines.at(row); }, 1);
    EXPECT_EQ(recorder.calls, QStringList());
}
