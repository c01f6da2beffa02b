/*
 * Golden tests of the C the generator emits for one IL statement in three contexts. For each
 * parameter, Check first translates an opening network (only NOP, an MC N0 M100 level, or the step
 * S20) and then, in a second network on the same generator state, the statement itself, comparing
 * its C or its error text with the expected one. Expected texts are written with brace
 * placeholders that Expected turns into PLC_BIT lvalues through Lvalue::Bit, so the tables stay
 * readable.
 */
#include "tests/codegen/CodeGenFixture.h"

#include <gtest/gtest.h>

namespace {

// One statement's C in three contexts: outside MC and steps, under the open MC level N0, and inside the step
// block of S20. Expected texts name elements in braces ({X0}, {Y0}, {M101}, {N1}, {S20}, {c} the MC condition,
// {m} the statement's pulse memory); "!" starts an expected error.
struct Golden {
    // One network's IL; Check passes it to Generate, so '\n' can separate several lines.
    const char* il;
    // Expected in the plain context; an empty text means the statement emits no C there.
    const char* plain;
    const char* mc = nullptr; // null: as outside
    const char* step = nullptr;
};

// Lets gtest name a failing parameter by its IL statement instead of its raw bytes.
void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.il;
}

// Each test gets a fresh generator state from CodeGenTest's SetUp, so the opener starts from an
// unused state.
class EmitterGolden : public CodeGenTest, public ::testing::WithParamInterface<Golden> {
protected:
    enum class Context { Plain, Mc, Step };

    // The expected text with its names filled in; the step context's opening took PLS0, so {m} is PLS1 there.
    static QString Expected(const char* text, Context context) {
        // {m} becomes PLC_BIT(0x0920+0,1) in the step context and PLC_BIT(0x0920+0,0) elsewhere;
        // {c} becomes PLC_BIT(0x0900+0,0) in every context.
        QString expected = QString::fromLatin1(text);
        expected.replace(QLatin1String("{X0}"), Lvalue::Bit("X", 0))
            .replace(QLatin1String("{Y0}"), Lvalue::Bit("Y", 0))
            .replace(QLatin1String("{M101}"), Lvalue::Bit("M", 101))
            .replace(QLatin1String("{N1}"), Lvalue::Bit("N", 1))
            .replace(QLatin1String("{S20}"), Lvalue::Bit("S", 20))
            .replace(QLatin1String("{c}"), Lvalue::Bit("N", 0))
            .replace(QLatin1String("{m}"), Lvalue::Bit("PLS", context == Context::Step ? 1 : 0));
        return expected;
    }

    void Check(Context context, const char* text) {
        // Indexed by Context, so this order must match the enum's order.
        const char* const contextIl[] = {"", "MC N0 M100", "STL S20\nNOP"};
        // The appended NOP gives each opener a statement; for Plain the empty first part is
        // skipped, leaving a network of just NOP.
        const Result opened = Generate(QString::fromLatin1(contextIl[int(context)]) + QLatin1String("\nNOP"));
        // Without a successful opener the context the statement should see was never set up, so
        // the test stops here.
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
        // Runs on the state the opener left, so the open MC level, the open step and the used
        // pulse memory carry over.
        const Result result = Generate(QString::fromLatin1(GetParam().il));
        const QString expected = Expected(text, context);
        // A leading '!' marks an expected error; for example MCR N0 in the plain context must fail
        // with "Line:2 the parameter 0 is wrong!".
        if (expected.startsWith(QLatin1Char('!'))) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, expected.mid(1));
        } else {
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(result.c, expected);
        }
    }
};

TEST_P(EmitterGolden, Plain) {
    Check(Context::Plain, GetParam().plain);
}

TEST_P(EmitterGolden, UnderMc) {
    // A null mc text falls back to the plain one; an empty mc text instead expects no C.
    Check(Context::Mc, GetParam().mc ? GetParam().mc : GetParam().plain);
}

TEST_P(EmitterGolden, InsideStep) {
    Check(Context::Step, GetParam().step ? GetParam().step : GetParam().plain);
}

// Under MC, OUT copies the stack bit to Y0 only while the MC condition holds and writes 0
// otherwise.
const char* const OutY0Mc = "if({c}){{Y0}=stack&0x1;}else{{Y0}=0;}\r\n";

// Entries are positional (il, plain, mc, step). STL S21 and RET emit nothing outside a step but a
// break test on S20 and closing braces inside one; LBL L3 is accepted except inside a step; MCR N0
// fails outside MC and in a step, but under the open N0 level emits nothing. The MC forms of CJ,
// CJP, CALL and CALLP wrap the plain text, between line ends, in if({c}){...}.
INSTANTIATE_TEST_SUITE_P(
    Codes, EmitterGolden,
    ::testing::Values(
        Golden{"LD X0", "stack<<=1;stack|={X0};\r\n"}, Golden{"LDI X0", "stack<<=1;if(!{X0})stack|=0x01;\r\n"},
        Golden{"AND X0", "if(!{X0})stack&=0xFFFFFFFE;\r\n"}, Golden{"ANI X0", "if({X0})stack&=0xFFFFFFFE;\r\n"},
        Golden{"OR X0", "stack|={X0};\r\n"}, Golden{"ORI X0", "if(!{X0})stack|=0x1;\r\n"},
        Golden{"OUT Y0", "{Y0}=stack&0x1;\r\n", OutY0Mc,
               "fa[0].addr=0x60000000+(0x0100+0);\r\nINST_STEP_OUT((stack&0x1)&&step,fa);\r\n"},
        Golden{"LDP X0", "bit0={X0};stack<<=1;if(bit0&&(!{m}))stack|=1; {m}=bit0;\r\n"},
        Golden{"LDF X0", "bit0={X0};stack<<=1;if((!bit0)&&({m}))stack|=1; {m}=bit0;\r\n"},
        Golden{"ANDP X0", "bit0={X0};if(!(bit0&&(!{m})))stack&=0xFFFFFFFE; {m}=bit0;\r\n"},
        Golden{"ANDF X0", "bit0={X0};if(!((!bit0)&&({m})))stack&=0xFFFFFFFE; {m}=bit0;\r\n"},
        Golden{"ORP X0", "bit0={X0};if((bit0)&&(!{m}))stack|=1; {m}=bit0;\r\n"},
        Golden{"ORF X0", "bit0={X0};if((!bit0)&&({m}))stack|=1; {m}=bit0;\r\n"},
        Golden{"MC N1 M101", "if(stack&0x01){{N1}=0x1;{M101}=0x1;}else{{N1}=0;{M101}=0;}\r\n"},
        Golden{"MCR N0", "!Line:2 the parameter 0 is wrong!", "", "!Line:2 the parameter 0 is wrong!"},
        Golden{"INV", "if(stack&0x01){stack&=0xFFFFFFFE;;}else{stack|=0x1;};\r\n"},
        Golden{"PLS Y0", "bit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){{Y0}=0x1;}else{{Y0}=0x0;}\r\n",
               "if({c}){ bit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){{Y0}=0x1;}else{{Y0}=0x0;}}\r\n"},
        Golden{"PLF Y0", "bit0=stack&0x1;bit1={m};{m}=bit0;if(!bit0&&bit1){{Y0}=0x1;}else{{Y0}=0x0;}\r\n",
               "if({c}){ bit0=stack&0x1;bit1={m};{m}=bit0;if(!bit0&&bit1){{Y0}=0x1;}else{{Y0}=0x0;}}\r\n"},
        Golden{"SET Y0", "fa[0].addr=0x60000000+(0x0100+0);\r\nINST_SET(stack&0x1,fa);\r\n",
               "fa[0].addr=0x60000000+(0x0100+0);\r\nif({c}){INST_SET(stack&0x1,fa);}\r\n",
               "fa[0].addr=0x60000000+(0x0100+0);\r\nINST_STEP_SET((stack&0x1)&&step,fa);\r\n"},
        Golden{"RST Y0", "fa[0].addr=0x60000000+(0x0100+0);\r\nINST_RST(stack&0x1,fa);\r\n",
               "fa[0].addr=0x60000000+(0x0100+0);\r\nif({c}){INST_RST(stack&0x1,fa);}\r\n"},
        Golden{"NOP", "INST_NOP();\r\n"}, Golden{"ANB", "if(stack&0x01){stack>>=1;}else{stack>>=0x2;stack<<=0x1;}\r\n"},
        Golden{"ORB", "if(stack&0x1){stack>>=0x1;stack|=0x1;}else{stack>>=0x1;};\r\n"},
        Golden{"MPS", "if(stack&0x01){stack<<=1;stack|=0x01;}else{stack<<=1;};\r\n"},
        Golden{"MRD", "if(stack&0x02){stack|=0x01;;}else{stack&=0xFFFFFFFE;};\r\n"}, Golden{"MPP", "stack>>=1;\r\n"},
        Golden{"STL S21", "", nullptr, "if(!step||(step&&{S20})){break;}}}\r\n"},
        Golden{"RET", "", nullptr, "if(!step||(step&&{S20})){break;}}}\r\n"},
        Golden{"LBL L3", "LABLE3:INST_NOP();\r\n", nullptr, "!Line:2 the parameter 0 is wrong!"},
        Golden{
            "CJ L3",
            "fa[0].addr=0x60000000+(0x6C00+3*2);\r\nif(stack&0x1){branch=f_read_ushort(&fa[0]);goto lbl_branch;}\r\n",
            "if({c}){\r\nfa[0].addr=0x60000000+(0x6C00+3*2);\r\nif(stack&0x1){branch=f_read_ushort(&fa[0]);goto "
            "lbl_branch;}\r\n\r\n}"},
        Golden{"CJP L3",
               "fa[0].addr=0x60000000+(0x6C00+3*2);\r\nbit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){branch=f_"
               "read_ushort(&fa[0]);goto lbl_branch;}\r\n",
               "if({c}){\r\nfa[0].addr=0x60000000+(0x6C00+3*2);\r\nbit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){"
               "branch=f_read_ushort(&fa[0]);goto lbl_branch;}\r\n\r\n}"},
        Golden{"CALL P0",
               "fa[0].addr=0x60000000+(0x6900+0*4);\r\nif(stack&0x1){d0=f_read_uint(&fa[0]);if(d0)((void "
               "(*)(void))(d0))();}\r\n",
               "if({c}){\r\nfa[0].addr=0x60000000+(0x6900+0*4);\r\nif(stack&0x1){d0=f_read_uint(&fa[0]);if(d0)((void "
               "(*)(void))(d0))();}\r\n\r\n}"},
        Golden{"CALLP P0",
               "fa[0].addr=0x60000000+(0x6900+0*4);\r\nbit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){d0=f_read_"
               "uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n",
               "if({c}){\r\nfa[0].addr=0x60000000+(0x6900+0*4);\r\nbit0=stack&0x1;bit1={m};{m}=bit0;if(bit0&&!bit1){"
               "d0=f_read_uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n\r\n}"},
        Golden{"EI", "INST_EI();\r\n"}, Golden{"DI", "INST_DI();\r\n"}, Golden{"WDT", "if(stack&0x1){INST_WDT();}\r\n"},
        Golden{"WDTP", "if((stack&0x1)&&!{m}){INST_WDT();}{m}=stack&0x1;\r\n"},
        Golden{"FOR K3", "fa[0].addr=0x20000000+0x3;\r\n{s16 i=0,w0=f_read_short(&fa[0]);for(;i<w0;i++){\r\n"},
        Golden{"NEXT", "}}\r\n"},
        Golden{"TMR T0 K10",
               "fa[0].addr=0x60000000+(0x1000+0*2);\r\nfa[1].addr=0x20000000+0xa;\r\nINST_TMR(stack&0x1,fa);\r\n",
               "fa[0].addr=0x60000000+(0x1000+0*2);\r\nfa[1].addr=0x20000000+0xa;\r\nINST_TMR(((stack&0x1)&&{c}),fa);"
               "\r\n",
               "fa[0].addr=0x60000000+(0x1000+0*2);\r\nfa[1].addr=0x20000000+0xa;\r\nINST_TMR(((stack&0x1)&&step),fa);"
               "\r\n"},
        Golden{"CNT C0 K10",
               "fa[0].addr=0x60000000+(0x1400+0*4);\r\nfa[1].addr=0x20000000+0xa;\r\nbit0=stack&0x1;INST_CNT(bit0,fa);"
               "\r\n",
               "fa[0].addr=0x60000000+(0x1400+0*4);\r\nfa[1].addr=0x20000000+0xa;\r\nbit0=stack&0x1;INST_CNT((bit0&&{"
               "c}),fa);\r\n"},
        Golden{"LD= D0 K5",
               "fa[0].addr=0x60000000+(0x2000+0*2);\r\nfa[1].addr=0x20000000+0x5;\r\nINST_CMP_LDE(&stack,fa);\r\n"},
        Golden{"ANDD>= D0 K100000", "fa[0].addr=0x60000000+(0x2000+0*2);\r\nfa[1].addr=0x20000000;fa[1].data=0x186a0;"
                                    "\r\nINST_DCMP_ANDHE(&stack,fa);\r\n"},
        Golden{"ORR< D0 F1.5", "fa[0].addr=0x60000000+(0x2000+0*2);\r\nfa[1].addr=0x20000000;fa[1].data=0x3fc00000;"
                               "\r\nINST_RCMP_ORL(&stack,fa);\r\n"},
        Golden{"MOV K5 D0",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nINST_MOV(stack&0x1,fa);\r\n",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nif({c}){ "
               "INST_MOV(stack&0x1,fa);}\r\n",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nINST_MOV((stack&0x1)&&step,fa);"
               "\r\n"},
        Golden{"MOVP K5 D0",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nbit0=stack&0x1;bit1={m};{m}=bit0; "
               "INST_MOV(bit0&&!bit1,fa);\r\n",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nbit0=stack&0x1;bit1={m};{m}=bit0; "
               "if({c}){ INST_MOV(bit0&&!bit1,fa);}\r\n",
               "fa[0].addr=0x20000000+0x5;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\nbit0=stack&0x1;bit1={m};{m}=bit0; "
               "INST_MOV(bit0&&!bit1&&step,fa);\r\n"}));

} // namespace
