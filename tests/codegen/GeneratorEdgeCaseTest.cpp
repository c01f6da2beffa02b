#include "codegen/CStdCodeGenerator.h"
#include "tests/codegen/CodeGenFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString X0 = Lvalue::Bit("X", 0);
const QString Y0 = Lvalue::Bit("Y", 0);
const QString Y1 = Lvalue::Bit("Y", 1);
const QString N0 = Lvalue::Bit("N", 0);
const QString N1 = Lvalue::Bit("N", 1);
const QString S20 = Lvalue::Bit("S", 20);
const QString S21 = Lvalue::Bit("S", 21);

QString Pulse(int number) {
    return Lvalue::Bit("PLS", number);
}

QString StepOpening(const QString& condition, const QString& prologue, const QString& memory) {
    return QStringLiteral("bit0=%1;bit1=%2;%2=bit0;\r\nif((bit0)||(!bit0&&bit1)){\r\n%3while(1){u8 step=%1;%2=step;"
                          "stack|=0x1;\r\n")
        .arg(condition, memory, prologue);
}

QString StepClosing(const QString& condition) {
    return QStringLiteral("if(!step||(step&&%1)){break;}}}\r\n").arg(condition);
}

QString ParameterError(int line, int parameter) {
    return QStringLiteral("Line:%1 the parameter %2 is wrong!").arg(line).arg(parameter);
}

class GeneratorEdgeCase : public CodeGenTest {
protected:
    // Appends an instruction type to the model's table (the build's mnemonics are taken afresh by NewBuild).
    CInstType& AddInstType(int id, const char* name, const char* function, int parameters) {
        auto type = std::make_unique<CInstType>();
        type->ID = id;
        type->Name = QString::fromLatin1(name);
        type->Function = QString::fromLatin1(function);
        for (int i = 0; i < parameters; ++i)
            type->Params.push_back(std::make_unique<CParaType>());
        CInstType& added = *type;
        catalogs.InstTypeTable.Add(std::move(type));
        NewBuild();
        return added;
    }

    CAddrType& AddrType(const char* prefix) {
        for (int i = 0; i < catalogs.AddrTypeTable.GetCount(); ++i) {
            if (catalogs.AddrTypeTable.GetAt(i)->Prefix == QLatin1String(prefix))
                return *catalogs.AddrTypeTable.GetAt(i);
        }
        throw std::runtime_error("no address type");
    }
};

TEST_F(GeneratorEdgeCase, ContactAndCoilOutsideMcAndSteps) {
    const Result result = Generate("LD X0\nOUT Y0");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.c, "stack<<=1;stack|=" + X0 + ";\r\n" + Y0 + "=stack&0x1;\r\n");
}

// MC levels guard the outputs of later networks too; MCR closes only its own level.
TEST_F(GeneratorEdgeCase, McLevelsGuardOutputsUntilTheirMcr) {
    ASSERT_TRUE(Generate("LD X0\nMC N0 M100").ok);
    EXPECT_EQ(Generate("OUT Y0").c, "if(" + N0 + "){" + Y0 + "=stack&0x1;}else{" + Y0 + "=0;}\r\n");
    ASSERT_TRUE(Generate("MC N1 M101").ok);
    EXPECT_EQ(state->McCondition(), N1 + "&" + N0);
    EXPECT_EQ(Generate("MCR N0\nOUT Y0").c, "if(" + N1 + "){" + Y0 + "=stack&0x1;}else{" + Y0 + "=0;}\r\n");
    EXPECT_EQ(Generate("MCR N1\nOUT Y0").c, Y0 + "=stack&0x1;\r\n");
    const Result unmatched = Generate("NOP\nMCR N5");
    EXPECT_FALSE(unmatched.ok);
    EXPECT_EQ(unmatched.error, ParameterError(3, 0));
}

TEST_F(GeneratorEdgeCase, SecondMcOfOneLevelOpensASecondLevel) {
    ASSERT_TRUE(Generate("MC N0 M100\nMC N0 M101\nMCR N0").ok);
    EXPECT_EQ(state->McCondition(), N0);
}

struct Refusal {
    const char* il;
    const char* error;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.il;
}

class Refused : public GeneratorEdgeCase, public ::testing::WithParamInterface<Refusal> {};

// Statements that fail, with their message; nothing of the failing statement is kept.
TEST_P(Refused, WithItsMessage) {
    const Result result = Generate(QString::fromLatin1(GetParam().il));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QString::fromUtf8(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, Refused,
    ::testing::Values(
        Refusal{"LDI D0", "Line:2 the parameter 0 is wrong!"},
        Refusal{"LD X0\nOUT D0", "Line:3 the parameter 0 is wrong!"},
        Refusal{"MC D0 M100", "Line:2 the parameter 0 is wrong!"},
        Refusal{"MC N0 D0", "Line:2 the parameter 1 is wrong!"}, Refusal{"LDP D0", "Line:2 the parameter 0 is wrong!"},
        Refusal{"SET D0Z9", "Line:2 the parameter 0 is wrong!"}, Refusal{"STL D0", "Line:2 the parameter 0 is wrong!"},
        Refusal{"LBL X0X", "Line:2 the parameter 0 is wrong!"}, Refusal{"FOR Q1", "Line:2 the parameter 0 is wrong!"},
        // Jumps and calls to a label that does not encode would go wherever fa[0] last pointed.
        Refusal{"CJ L64", "Line:2 the parameter 0 is wrong!"}, Refusal{"CJP D0X", "Line:2 the parameter 0 is wrong!"},
        Refusal{"CALL P128", "Line:2 the parameter 0 is wrong!"},
        Refusal{"CALLP Q1", "Line:2 the parameter 0 is wrong!"},
        Refusal{"TMR T0 D0Z9", "Line:2 the parameter 2 is wrong!"},
        Refusal{"CNT Q1 K10", "Line:2 the parameter 1 is wrong!"},
        Refusal{"CNT C0 Q1", "Line:2 the parameter 2 is wrong!"},
        Refusal{"LD= Q1 K5", "Line:2 the parameter 1 is wrong!"},
        Refusal{"LD= D0 Q1", "Line:2 the parameter 2 is wrong!"},
        Refusal{"MOV K5 H100000000", "Line:2 the parameter 2 is wrong!"},
        Refusal{"MOV K2147483648 D0", "Line:2 the parameter 1 is wrong!"},
        Refusal{"MOV F1.5V1 D0", "Line:2 the parameter 1 is wrong!"},
        // A statement that is no instruction names itself.
        Refusal{"ld X0", "No support instruction:ld!"}, Refusal{"LD X0\nFOO", "No support instruction:FOO!"},
        Refusal{"", "No support instruction:EOF!"},
        // A character IL does not allow fails the network, wherever it stands.
        Refusal{"LD X0\nOUT #", "Line:3 unknown character '#'!"},
        Refusal{"LD X0\nOUT Y0 $ OUT Y1", "Line:3 unknown character '$'!"}));

TEST_F(GeneratorEdgeCase, CodesWithoutEmitterOrFunctionAreUnsupported) {
    AddInstType(150, "FNC150", "INST_MOV", 0);
    AddInstType(300, "BAD", "INST_MOV(1,0);system", 0);
    AddInstType(301, "NOFUNC", "", 0);
    for (const char* il : {"FNC150", "BAD", "NOFUNC"}) {
        const Result result = Generate(QString::fromLatin1(il));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("No support instruction:%1!").arg(QLatin1String(il)));
    }
    // A statement of a code the table has lost.
    CStdCodeGenerator generator(NetworkText("BAD"), *state);
    const IlStatement statement(2, IlStatement::Instruction, 999, QStringLiteral("GONE"));
    EXPECT_FALSE(generator.DispatchStatement(statement));
    EXPECT_EQ(generator.ErrorText(), "No support instruction:GONE!");
}

// The unit has 32 descriptors fa[0] to fa[31]: a 33rd parameter would be written past them.
TEST_F(GeneratorEdgeCase, AFunctionCanHaveThirtyTwoParameters) {
    CInstType& wide = AddInstType(300, "WIDE", "INST_ZRST", 32);
    QString operands;
    for (int i = 0; i < 32; ++i)
        operands += QStringLiteral(" D%1").arg(i);
    const Result ok = Generate("WIDE" + operands);
    ASSERT_TRUE(ok.ok) << ok.error.toStdString();
    EXPECT_TRUE(ok.c.contains("fa[31].addr=0x60000000+(0x2000+31*2);\r\nINST_ZRST(stack&0x1,fa);"));
    wide.Params.push_back(std::make_unique<CParaType>());
    const Result refused = Generate("WIDE" + operands + " D32");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, ParameterError(2, 33));
}

// On failure the out text holds the C of the statements before the failing one, or what the caller put there.
TEST_F(GeneratorEdgeCase, FailureKeepsTheTextBeforeTheFailingStatement) {
    CStdCodeGenerator generator(NetworkText("LD X0\nOUT Y0\nOUT D0"), *state);
    QString out = QStringLiteral("before");
    EXPECT_FALSE(generator.GenerateStatements(out));
    EXPECT_EQ(out, "stack<<=1;stack|=" + X0 + ";\r\n" + Y0 + "=stack&0x1;\r\n");

    CStdCodeGenerator first(NetworkText("OUT D0\nOUT Y0"), *state);
    out = QStringLiteral("before");
    EXPECT_FALSE(first.GenerateStatements(out));
    EXPECT_EQ(out, "before");
}

// Pulse memories are numbered once per build, a failing statement still uses its number, and the model's PLS
// range bounds them.
TEST_F(GeneratorEdgeCase, PulseMemoriesAreNumberedPerBuildUpToTheModelsRange) {
    AddrType("PLS").MasterMaxValue = 99;
    const Result edge = Generate("LDP X0");
    ASSERT_TRUE(edge.ok);
    EXPECT_TRUE(edge.c.contains(Pulse(0)));
    EXPECT_FALSE(Generate("LDP D0").ok);
    state->ResetGeneratorState();
    // CJP, CALLP, WDTP and the opening of a step block take one each.
    const Result each = Generate("LD X0\nCJP L1\nCALLP P0\nWDTP\nSTL S20\nNOP");
    ASSERT_TRUE(each.ok);
    for (int number = 2; number <= 5; ++number)
        EXPECT_TRUE(each.c.contains(Pulse(number))) << number;
    EXPECT_FALSE(each.c.contains(Pulse(6)));
    state->ResetGeneratorState();
    QString many;
    for (int i = 6; i < 100; ++i)
        many += "LDP X0\n";
    ASSERT_TRUE(Generate(many).ok);
    const Result exhausted = Generate("LD X0\nLDP X1");
    EXPECT_FALSE(exhausted.ok);
    EXPECT_EQ(exhausted.error, "Line:3 too many pulse node was used!");
    // The pulse check comes before the operand check.
    EXPECT_EQ(Generate("PLS D0").error, "Line:2 too many pulse node was used!");

    NewBuild();
    EXPECT_TRUE(Generate("LDP X0").c.contains(Pulse(0)));
}

TEST_F(GeneratorEdgeCase, StepsOneAfterTheOther) {
    const QString prologue20 = "AUX_DATA->StepAddr[0].addr=0x62000000+(0x0600+2);\r\nAUX_DATA->StepCount=1;\r\n";
    const QString prologue21 = "AUX_DATA->StepAddr[0].addr=0x62800000+(0x0600+2);\r\nAUX_DATA->StepCount=1;\r\n";
    const Result result = Generate("STL S20\nOUT Y0\nSTL S21\nOUT Y1\nRET");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString outY0 = "fa[0].addr=0x60000000+(0x0100+0);\r\nINST_STEP_OUT((stack&0x1)&&step,fa);\r\n";
    const QString outY1 = "fa[0].addr=0x60800000+(0x0100+0);\r\nINST_STEP_OUT((stack&0x1)&&step,fa);\r\n";
    EXPECT_EQ(result.c, StepOpening(S20, prologue20, Pulse(0)) + outY0 + StepClosing(S20) +
                            StepOpening(S21, prologue21, Pulse(1)) + outY1 + StepClosing(S21));
}

TEST_F(GeneratorEdgeCase, ConsecutiveStepsMakeOneBlock) {
    const Result result = Generate("STL S20\nSTL S21\nOUT Y0\nRET");
    ASSERT_TRUE(result.ok);
    const QString condition = S20 + "&&" + S21;
    EXPECT_TRUE(result.c.startsWith(StepOpening(condition,
                                                "AUX_DATA->StepAddr[0].addr=0x62000000+(0x0600+2);\r\n"
                                                "AUX_DATA->StepAddr[1].addr=0x62800000+(0x0600+2);\r\n"
                                                "AUX_DATA->StepCount=2;\r\n",
                                                Pulse(0))));
    EXPECT_TRUE(result.c.endsWith(StepClosing(condition)));
}

TEST_F(GeneratorEdgeCase, StepFollowedByRetOpensAndClosesTheBlock) {
    const Result result = Generate("STL S20\nRET");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(
        result.c,
        StepOpening(S20, "AUX_DATA->StepAddr[0].addr=0x62000000+(0x0600+2);\r\nAUX_DATA->StepCount=1;\r\n", Pulse(0)) +
            StepClosing(S20));
    EXPECT_EQ(Generate("RET").c, "");
}

// The block stays open through the following networks; there OUT, SET, timers and functions take their step forms,
// a function even under an open MC level, while RST, counters and compares keep their plain forms.
TEST_F(GeneratorEdgeCase, StepBlockSpansNetworks) {
    ASSERT_TRUE(Generate("MC N0 M100\nSTL S20\nNOP").ok);
    const Result result = Generate("LD X0\nSET Y0\nRST Y1\nMOV K1 D0\nLD= D0 K1\nRET");
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.c.contains("INST_STEP_SET((stack&0x1)&&step,fa);"));
    EXPECT_TRUE(result.c.contains("if(" + N0 + "){INST_RST(stack&0x1,fa);}"));
    EXPECT_TRUE(result.c.contains("INST_MOV((stack&0x1)&&step,fa);"));
    EXPECT_TRUE(result.c.contains("INST_CMP_LDE(&stack,fa);"));
    EXPECT_TRUE(result.c.endsWith(StepClosing(S20)));
    EXPECT_EQ(Generate("OUT Y0").c, "if(" + N0 + "){" + Y0 + "=stack&0x1;}else{" + Y0 + "=0;}\r\n");
}

// The run time describes at most PLC_STEP_MAX steps of a block, and a step must encode to be described.
TEST_F(GeneratorEdgeCase, StepsBeyondTheRunTimesTableAreRefused) {
    QString steps;
    for (int i = 0; i < 16; ++i)
        steps += QStringLiteral("STL S%1\n").arg(i);
    ASSERT_TRUE(Generate(steps).ok);
    const Result seventeenth = Generate("STL S16");
    EXPECT_FALSE(seventeenth.ok);
    EXPECT_EQ(seventeenth.error, ParameterError(2, 0));
    state->ResetGeneratorState();
    EXPECT_EQ(Generate("STL S2000").error, ParameterError(2, 0));
}

// A label is reached from the unit's jump switch: never inside a step block or a FOR loop, whose variables the
// goto would skip.
TEST_F(GeneratorEdgeCase, LabelsOutsideStepsAndLoops) {
    const Result labels = Generate("LBL L3\nLBL L3");
    ASSERT_TRUE(labels.ok);
    EXPECT_EQ(labels.c, "LABLE3:INST_NOP();\r\nLABLE3:INST_NOP();\r\n");
    ASSERT_EQ(state->Labels().size(), 2u);
    EXPECT_EQ(state->Labels()[0].Number, 3);

    ASSERT_TRUE(Generate("FOR K2\nFOR K3").ok);
    EXPECT_EQ(Generate("LBL L4").error, ParameterError(2, 0));
    ASSERT_TRUE(Generate("NEXT").ok);
    EXPECT_FALSE(Generate("LBL L4").ok);
    ASSERT_TRUE(Generate("NEXT\nNEXT").ok);
    EXPECT_TRUE(Generate("LBL L4").ok);

    ASSERT_TRUE(Generate("STL S20").ok);
    EXPECT_EQ(Generate("LBL L5").error, ParameterError(2, 0));
    ASSERT_TRUE(Generate("RET\nLBL L5").ok);
    EXPECT_EQ(state->Labels().size(), 4u);
}

TEST_F(GeneratorEdgeCase, ResetEndsTheUnitButNotThePulseNumbers) {
    ASSERT_TRUE(Generate("MC N0 M100\nLBL L1\nFOR K2\nSTL S20\nLDP X0").ok);
    state->ResetGeneratorState();
    EXPECT_TRUE(state->Labels().empty());
    EXPECT_TRUE(state->McCondition().isEmpty());
    const Result next = Generate("OUT Y0\nLBL L1\nLDP X0");
    ASSERT_TRUE(next.ok);
    EXPECT_EQ(next.c, Y0 + "=stack&0x1;\r\nLABLE1:INST_NOP();\r\nbit0=" + X0 + ";stack<<=1;if(bit0&&(!" + Pulse(2) +
                          "))stack|=1; " + Pulse(2) + "=bit0;\r\n");
}

// The set value is encoded at the counter's width: 32 bits from DWordRangeBegin on, whatever the catalog says, and
// the catalog's parameter type stays as it was.
TEST_F(GeneratorEdgeCase, CounterSetValueTakesTheCountersWidth) {
    const CParaType& setValue = *catalogs.InstTypeTable.FindInstType(41)->Params[1];
    const int width = setValue.DataWidth;
    EXPECT_TRUE(Generate("CNT C200 K100000").c.contains("fa[1].addr=0x20000000;fa[1].data=0x186a0;\r\n"));
    EXPECT_TRUE(Generate("CNT C199 K100000").c.contains("fa[1].addr=0x20000000+0x86a0;\r\n"));
    EXPECT_EQ(Generate("CNT C200 Q1").error, ParameterError(2, 2));
    EXPECT_EQ(setValue.DataWidth, width);
}

// The Part's list of the compare functions in code order equals the names by the rule.
TEST(CompareFunctionNames, FollowTheRule) {
    const char* const names[] = {
        "INST_CMP_LDE",   "INST_CMP_ANDE",   "INST_CMP_ORE",   "INST_CMP_LDNE",  "INST_CMP_ANDNE",  "INST_CMP_ORNE",
        "INST_CMP_LDHE",  "INST_CMP_ANDHE",  "INST_CMP_ORHE",  "INST_CMP_LDLE",  "INST_CMP_ANDLE",  "INST_CMP_ORLE",
        "INST_CMP_LDH",   "INST_CMP_ANDH",   "INST_CMP_ORH",   "INST_CMP_LDL",   "INST_CMP_ANDL",   "INST_CMP_ORL",
        "INST_DCMP_LDE",  "INST_DCMP_ANDE",  "INST_DCMP_ORE",  "INST_DCMP_LDNE", "INST_DCMP_ANDNE", "INST_DCMP_ORNE",
        "INST_DCMP_LDHE", "INST_DCMP_ANDHE", "INST_DCMP_ORHE", "INST_DCMP_LDLE", "INST_DCMP_ANDLE", "INST_DCMP_ORLE",
        "INST_DCMP_LDH",  "INST_DCMP_ANDH",  "INST_DCMP_ORH",  "INST_DCMP_LDL",  "INST_DCMP_ANDL",  "INST_DCMP_ORL",
        "INST_RCMP_LDE",  "INST_RCMP_ANDE",  "INST_RCMP_ORE",  "INST_RCMP_LDNE", "INST_RCMP_ANDNE", "INST_RCMP_ORNE",
        "INST_RCMP_LDHE", "INST_RCMP_ANDHE", "INST_RCMP_ORHE", "INST_RCMP_LDLE", "INST_RCMP_ANDLE", "INST_RCMP_ORLE",
        "INST_RCMP_LDH",  "INST_RCMP_ANDH",  "INST_RCMP_ORH",  "INST_RCMP_LDL",  "INST_RCMP_ANDL",  "INST_RCMP_ORL"};
    for (int code = 42; code <= 95; ++code)
        EXPECT_EQ(CStdCodeGenerator::CompareFunctionName(code), QLatin1String(names[code - 42])) << code;
}

// Compare contacts are contacts: the same text inside a step, and the failing operand's number.
TEST_F(GeneratorEdgeCase, CompareInsideAStepAndItsFailingOperand) {
    const QString plain = Generate("LD>= D0 D1").c;
    ASSERT_TRUE(Generate("STL S20\nNOP").ok);
    EXPECT_EQ(Generate("LD>= D0 D1").c, plain);
    EXPECT_EQ(Generate("LD>= D0Z9 D1").error, ParameterError(2, 1));
    EXPECT_EQ(Generate("LD>= D0 D1Z9").error, ParameterError(2, 2));
}

} // namespace
