/*
 * Checks how the IL import stops on listings it cannot take. Each parameterised case imports one
 * text and expects three things: Import returns false, a given number of units was already made,
 * and exactly the scripted prompt texts appeared (none or one). The unit tests check each unit's
 * kind, label, name, parameter, title and single network. They also check that interrupt numbering
 * restarts with every import. The last test builds a third-family compare element straight through
 * the generator, which the import itself refuses.
 */
#include "codegen/CLogicProgGenerator.h"
#include "ladder/CLadderNode.h"
#include "tests/codegen/IlImportProject.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

const QString kUnknownHead = QStringLiteral("遇到不支持的指令：");
const QString kUnknownTail = QStringLiteral("\r\n请删除此指令再重新打开！");

// One refused listing; its "; " separators become line breaks in Import, so line numbers in
// messages count statements from 1.
struct FailureCase {
    const char* name;
    const char* statements;
    int units;           // units the import made before it stopped
    const char* message; // the one message shown, or "" for none
};

// Found by gtest through the argument's namespace, so failure output and test names show the case
// name instead of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class IlImportFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(IlImportFailureTest, ImportStops) {
    ScriptedPrompts prompts;
    const QString message = QString::fromUtf8(GetParam().message);
    // An OK answer is scripted only when a message is expected; cases with "" expect no prompt at
    // all.
    if (!message.isEmpty())
        prompts.AnswerMessageBox(IDOK);
    IlImportProject project;
    EXPECT_FALSE(project.Import(QString::fromUtf8(GetParam().statements)));
    // Units stored before the stop stay: in UnknownWordWithOperand, "LD X0; OUT Y0; FEND" finishes
    // MAIN, then XYZ stops the import, so the count is 1.
    EXPECT_EQ(project.units.GetCount(), GetParam().units);
    QStringList shown;
    for (const ShownPrompt& prompt : prompts.Shown())
        shown.append(prompt.text);
    // Comparing whole lists checks the text and also that no second prompt was shown.
    EXPECT_EQ(shown, message.isEmpty() ? QStringList() : QStringList{message});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IlImportFailureTest,
    testing::Values(
        FailureCase{"UnknownWordWithOperand", "LD X0; OUT Y0; FEND; XYZ K1; LD X1; OUT Y1", 1,
                    "遇到不支持的指令： XYZ K1\r\n请删除此指令再重新打开！"},
        FailureCase{"EmptyText", "", 0, "遇到不支持的指令： EOF\r\n请删除此指令再重新打开！"},
        FailureCase{"SectionWordsHaveCase", "LD X0; OUT Y0; fend", 0,
                    "遇到不支持的指令： fend\r\n请删除此指令再重新打开！"},
        // A stray character fails the whole text, also what stands before it.
        FailureCase{"StrayCharacter", "LD X0; OUT Y0; FEND; LD X1; OUT Y1 #", 0, "Line:5 unknown character '#'!"},
        FailureCase{"OpeningAnd", "AND X0; OUT Y0", 0, ""}, FailureCase{"OpeningOr", "OR X0; OUT Y0", 0, ""},
        FailureCase{"BlockAndOfOneItem", "LD X0; ANB; OUT Y0", 0, ""},
        FailureCase{"BlockOrOfOneItem", "LD X0; ORB; OUT Y0", 0, ""},
        FailureCase{"BlockAndOfAnOutput", "LD X0; LD X1; OUT Y1; ANB", 0, ""},
        FailureCase{"ReadOfEmptyStack", "LD X0; MRD; OUT Y0", 0, ""},
        FailureCase{"PopOfEmptyStack", "LD X0; MPP; OUT Y0", 0, ""},
        FailureCase{"PopAfterAnotherRung", "LD X0; MPS; AND X1; OUT Y1; LD X2; OUT Y2; MPP; AND X3; OUT Y3", 0, ""},
        FailureCase{"StackEntryIntoNextUnit", "LD X0; MPS; AND X1; OUT Y1; FEND; P1; MPP; AND X2; OUT Y2; SRET", 1, ""},
        FailureCase{"BlockOrWithItself", "LD X0; OR X1; MPS; MPP; ORB; OUT Y0", 0, ""},
        FailureCase{"PathsThatShareABranch", "LD X0; OR X1; MPS; MPP; AND X2; OUT Y2", 0, ""},
        FailureCase{"ThirdCompareFamily", "LDR= D0 D1; OUT Y0", 0, ""},
        FailureCase{"InstructionWithoutNodeType", "LD X0; ZRST M0 M10", 0, ""},
        FailureCase{"MissingOperand", "LD X0; MOV K1 LD X2", 0, ""},
        FailureCase{"WordAfterEnd", "LD X0; OUT Y0; END; FEND", 0, ""}));

// The listing yields five units because the final SRET closes a unit with no pending label. Every
// unit must carry exactly one network, parented to the unit and using the network edit styles.
TEST(IlImportUnitsTest, UnitsGetKindNameLabelAndTitle) {
    ScriptedPrompts prompts;
    IlImportProject project;
    ASSERT_TRUE(project.Import(QStringLiteral("LD X0; OUT Y0; FEND; P7; LD X1; OUT Y1; SRET; "
                                              "I650; LD X2; OUT Y2; IRET; I001; LD X3; OUT Y3; IRET; "
                                              "LD X4; OUT Y4; SRET")));
    struct Expected {
        int type;
        const char* label;
        const char* name;
        int intData;
    };
    // A unit ended without a pending label is another main program; the parameter of a timer interrupt stays.
    const Expected expected[] = {{0, "MAIN", "主程序", 0},
                                 {1, "P7", "子程序P7", 0},
                                 {2, "I16", "中断程序I16", 50},
                                 {2, "I0", "中断程序I0", 50},
                                 {0, "MAIN", "主程序", 0}};
    ASSERT_EQ(project.units.GetCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        CLogicProg* unit = project.units.GetAt(qsizetype(i));
        // The label names the failing unit; the two MAIN entries share it, so their index tells
        // them apart.
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(unit->GetType(), expected[i].type);
        EXPECT_EQ(unit->GetAddressLabel(), QLatin1String(expected[i].label));
        EXPECT_EQ(unit->GetName(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(unit->GetIntData(), expected[i].intData);
        EXPECT_EQ(unit->GetTitle().GetText(), QStringLiteral("程序标题"));
        ASSERT_EQ(unit->GetNetworkCount(), 1);
        CNetwork* network = unit->GetNetworkAt(0);
        EXPECT_EQ(network->GetParent(), unit);
        EXPECT_EQ(network->GetTitle().GetEditStyle(), CNetwork::kTitleEditStyle);
        EXPECT_EQ(network->GetComment().GetEditStyle(), CNetwork::kCommentEditStyle);
    }
}

// I9 is not a fixed interrupt word, so each occurrence takes the next free number, I0 and then I1.
// The second Import gets a new generator, which starts again at I0.
TEST(IlImportUnitsTest, InterruptNumbersStartAgainInEachImport) {
    ScriptedPrompts prompts;
    IlImportProject project;
    const QString text = QStringLiteral("I9; LD X0; OUT Y0; IRET; I9; LD X1; OUT Y1; IRET");
    ASSERT_TRUE(project.Import(text));
    ASSERT_TRUE(project.Import(text));
    QStringList labels;
    for (const CLogicProg* unit : project.units)
        labels.append(unit->GetAddressLabel());
    EXPECT_EQ(labels, (QStringList{"I0", "I1", "I0", "I1"}));
}

TEST(IlImportUnitsTest, EntryElementOfEveryCompareFamily) {
    ScriptedPrompts prompts;
    IlImportProject project;
    // The import refuses the third compare family; the element entry makes it.
    CLogicProgGenerator generator(QStringLiteral("ORR< M8000 D8013"), project.InstTypes());
    // The compare element is built from the parsed text without the import's family check.
    const std::unique_ptr<CLadderNode> node = generator.CreateLadderNode(*generator.Parse());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetNodeTypeId(), 44);
    QStringList operands;
    for (const CTextBox* box : node->GetOperands())
        operands.append(box->GetText());
    // M8000 and D8013 are rewritten to SM000 and SD013, the same rewrite the SpecialRelays import
    // case shows.
    EXPECT_EQ(operands, (QStringList{"SM000", "SD013"}));
}

} // namespace
