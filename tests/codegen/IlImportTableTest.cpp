/*
 * Imports IL listings that must succeed and compares the rung text of every unit. In the expected
 * strings, blanks join elements in series, brackets with "|" hold parallel paths, "; " separates
 * rungs and each unit reads LABEL{...}. The cases cover stack and block instructions, step blocks,
 * units, jump labels, special relays, compare contacts, user instructions and timer and counter
 * coils.
 */
#include "tests/codegen/IlImportProject.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

struct ImportCase {
    const char* name;
    const char* statements;
    const char* units; // IlImportProject::UnitsText
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class IlImportTableTest : public testing::TestWithParam<ImportCase> {};

TEST_P(IlImportTableTest, TextImportsToTheseRungs) {
    ScriptedPrompts prompts;
    IlImportProject project;
    // A refusal is recorded but does not end the test, so the text comparison still shows what was
    // made.
    EXPECT_TRUE(project.Import(QString::fromUtf8(GetParam().statements)));
    EXPECT_EQ(project.UnitsText().toStdString(), GetParam().units);
}

// In BlockOr, "LD X0; OR X1" makes two paths and ORB adds the second block as a nested third path.
// In JumpLabels, P3 becomes LBL(L3) and each jump or label starts a new rung. In
// TimerAndCounterCoilsAsOut, "OUT T0 K10" becomes TMR(T0,K10). Compare contacts without a mnemonic
// show as "#" plus their node type id.
INSTANTIATE_TEST_SUITE_P(
    Rungs, IlImportTableTest,
    testing::Values(
        ImportCase{"SeriesThenFend", "LD X0; OUT Y0; FEND", "MAIN{LD(X0) OUT(Y0)}"},
        ImportCase{"PushPop", "LD X0; MPS; AND X1; OUT Y1; MPP; AND X2; OUT Y2",
                   "MAIN{LD(X0) [LD(X1) OUT(Y1)|LD(X2) OUT(Y2)]}"},
        ImportCase{"PushPopOutputs", "LD X0; MPS; OUT Y1; MPP; OUT Y2", "MAIN{LD(X0) [OUT(Y1)|OUT(Y2)]}"},
        ImportCase{"OutputThenContact", "LD X0; OUT Y0; AND X1; OUT Y1", "MAIN{LD(X0) [OUT(Y0)|LD(X1) OUT(Y1)]}"},
        ImportCase{"BlockAnd", "LD X0; LD X1; OR X2; ANB; OUT Y0", "MAIN{LD(X0) [LD(X1)|LD(X2)] OUT(Y0)}"},
        ImportCase{"BlockOr", "LD X0; OR X1; LD X2; OR X3; ORB; OUT Y0",
                   "MAIN{[LD(X0)|LD(X1)|[LD(X2)|LD(X3)]] OUT(Y0)}"},
        ImportCase{"NestedBlocks", "LD X0; LD X1; AND X2; LD X3; AND X4; ORB; ANB; OR X5; OUT Y0",
                   "MAIN{[LD(X0) [LD(X1) LD(X2)|LD(X3) LD(X4)]|LD(X5)] OUT(Y0)}"},
        ImportCase{"ThreePaths", "LD X0; MPS; AND X1; OUT Y1; MRD; AND X2; OUT Y2; MPP; AND X3; OUT Y3",
                   "MAIN{LD(X0) [LD(X1) OUT(Y1)|LD(X2) OUT(Y2)|LD(X3) OUT(Y3)]}"},
        ImportCase{"NestedPush", "LD X0; MPS; AND X1; MPS; AND X2; OUT Y2; MPP; AND X3; OUT Y3; MPP; AND X4; OUT Y4",
                   "MAIN{LD(X0) [LD(X1) [LD(X2) OUT(Y2)|LD(X3) OUT(Y3)]|LD(X4) OUT(Y4)]}"},
        ImportCase{"StepBlock", "STL S0; LD X0; OUT Y0; LD X1; SET S1; RET",
                   "MAIN{STL(S0) [LD(X0) OUT(Y0)|LD(X1) SET(S1)|RET]}"},
        ImportCase{"TwoStepBlocks", "STL S0; LD X0; SET S1; STL S1; LD X1; OUT Y1; RET",
                   "MAIN{STL(S0) LD(X0) SET(S1); STL(S1) [LD(X1) OUT(Y1)|RET]}"},
        ImportCase{"Units", "LD X0; OUT Y0; FEND; P0; LD X1; OUT Y1; SRET; I001; LD X2; OUT Y2; IRET",
                   "MAIN{LD(X0) OUT(Y0)} P0{LD(X1) OUT(Y1)} I0{LD(X2) OUT(Y2)}"},
        ImportCase{"EmptyMain", "FEND; P0; LD X1; OUT Y1; SRET", "MAIN{} P0{LD(X1) OUT(Y1)}"},
        ImportCase{"JumpLabels", "LD X0; CJ P3; LD X1; OUT Y1; P3; LD X2; OUT Y2; FEND",
                   "MAIN{LD(X0) CJ(L3); LD(X1) OUT(Y1); LBL(L3); LD(X2) OUT(Y2)}"},
        ImportCase{"SpecialRelays", "LD M8002; MOV D8013 D0; AND M8000X; OUT M800",
                   "MAIN{LD(SM002) [MOV(SD013,D0)|LD(M8000X) OUT(M800)]}"},
        ImportCase{"CompareContacts", "LD= D0 K1; AND<> D1 K2; ORD> D2 K3; OUT Y0",
                   "MAIN{[EQ(D0,K1) #31(D1,K2)|#34(D2,K3)] OUT(Y0)}"},
        ImportCase{"UserInstruction", "LD X0; FILTER D0 D1", "MAIN{LD(X0) #2001(D0,D1)}"},
        ImportCase{"TimerAndCounterCoilsAsOut", "LD M0; OUT T0 K10; LD T0; OUT C1 K5; LD C1; TMR T1 K20",
                   "MAIN{LD(M0) TMR(T0,K10); LD(T0) CNT(C1,K5); LD(C1) TMR(T1,K20)}"},
        ImportCase{"FinalEnd", "LD X0; OUT Y0; END", "MAIN{LD(X0) OUT(Y0)}"},
        ImportCase{"WholePrefix", "LD X0; AND X1; MPS; MPP; OUT Y1", "MAIN{LD(X0) LD(X1) OUT(Y1)}"},
        ImportCase{"LeadingNop", "NOP; LD X0; OUT Y0", "MAIN{LD(X0) OUT(Y0)}"},
        // MPS and MPP after an output leave a branch of one path, which is that path in series.
        ImportCase{"EmptyBranchAfterOutput", "LD X0; OUT Y0; MPS; MPP", "MAIN{LD(X0) OUT(Y0)}"},
        ImportCase{"EmptyBranchAfterSeries", "LD X0; AND X1; OUT Y0; MPS; MPP; LD X2; OUT Y2",
                   "MAIN{LD(X0) LD(X1) OUT(Y0); LD(X2) OUT(Y2)}"}));

} // namespace
