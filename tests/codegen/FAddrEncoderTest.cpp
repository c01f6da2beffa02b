/*
 * Tests the operand encoding of FAddrEncoder, taken from a fresh GeneratorState on the shipped
 * model. EncodeOperand is checked to write the fa[0] descriptor for constants, floats, indexed
 * operands and element addresses under a word, double-word, float or missing parameter type, and
 * to write nothing where it cannot encode. The address helpers are checked per text for lvalues,
 * byte and value expressions, element numbers and index register numbers, and a bit-band alias
 * template is checked to take over the lvalue.
 */
#include "codegen/FAddrEncoder.h"
#include "tests/codegen/CodeGenFixture.h"

#include <gtest/gtest.h>

namespace {

// Indexes the array in ParamOf, so the order matters; None stands for no parameter type.
enum class Param { Word, DWord, Float, None };

struct Encoding {
    const char* operand;
    Param param;
    const char* expected; // empty: no encoding
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << encoding.operand;
}

// The shipped model with index registers Z0-Z15, of which Z8-Z15 have no register number.
class FAddrEncoding : public CodeGenTest, public ::testing::WithParamInterface<Encoding> {
protected:
    // The base SetUp runs first so the catalogs are loaded before the Z entries are changed.
    void SetUp() override {
        CodeGenTest::SetUp();
        for (int i = 0; i < catalogs.AddrTypeTable.GetCount(); ++i) {
            if (catalogs.AddrTypeTable.GetAt(i)->Prefix == QLatin1String("Z"))
                catalogs.AddrTypeTable.GetAt(i)->MasterMaxValue = 15;
        }
        // Only width and data type are set; the rest of each CParaType keeps its defaults.
        word.DataWidth = 16;
        dword.DataWidth = 32;
        real.DataWidth = 32;
        real.DataType = DataFormatFloat;
    }

    const CParaType* ParamOf(Param param) const {
        const CParaType* params[] = {&word, &dword, &real, nullptr};
        return params[int(param)];
    }

    CParaType word, dword, real;
};

TEST_P(FAddrEncoding, EncodesTheDescriptor) {
    const QString encoded =
        state->Encoder().EncodeOperand(ParamOf(GetParam().param), QString::fromLatin1(GetParam().operand), u"fa[0]");
    EXPECT_EQ(encoded, QString::fromLatin1(GetParam().expected));
}

// K-1 as a word gives 0xffff, its low 16 bits; K100000 as a word keeps only 0x86a0 of 0x186a0,
// while as a double word the whole 0x186a0 goes to data instead. F1.5 is written as the float bits
// 0x3fc00000 under a word parameter and even with none, but K10 and D100 with no parameter type
// give nothing, as do values beyond 32 bits such as K2147483648 and H100000000.
INSTANTIATE_TEST_SUITE_P(
    Operands, FAddrEncoding,
    ::testing::Values(Encoding{"K10", Param::Word, "fa[0].addr=0x20000000+0xa;\r\n"},
                      Encoding{"10", Param::Word, "fa[0].addr=0x20000000+0xa;\r\n"},
                      Encoding{"K-1", Param::Word, "fa[0].addr=0x20000000+0xffff;\r\n"},
                      Encoding{"H1F", Param::Word, "fa[0].addr=0x20000000+0x1f;\r\n"},
                      Encoding{"K100000", Param::Word, "fa[0].addr=0x20000000+0x86a0;\r\n"},
                      Encoding{"K100000", Param::DWord, "fa[0].addr=0x20000000;fa[0].data=0x186a0;\r\n"},
                      Encoding{"K-5", Param::DWord, "fa[0].addr=0x20000000;fa[0].data=0xfffffffb;\r\n"},
                      Encoding{"K1", Param::Float, "fa[0].addr=0x20000000;fa[0].data=0x3f800000;\r\n"},
                      Encoding{"F1.5", Param::Word, "fa[0].addr=0x20000000;fa[0].data=0x3fc00000;\r\n"},
                      Encoding{"F1.5", Param::None, "fa[0].addr=0x20000000;fa[0].data=0x3fc00000;\r\n"},
                      Encoding{"F1.5V1", Param::Word, ""},
                      Encoding{"F1.5V1", Param::Float, "fa[0].addr=0x40480000;fa[0].data=0x3fc00000;\r\n"},
                      Encoding{"H10V1", Param::Word, "fa[0].addr=0x40480000+0x10;\r\n"},
                      Encoding{"H10Z2", Param::Word, "fa[0].addr=0x40100000+0x10;\r\n"},
                      Encoding{"H10Z2", Param::DWord, "fa[0].addr=0x40100000;fa[0].data=0x10;\r\n"},
                      Encoding{"D100", Param::Word, "fa[0].addr=0x60000000+(0x2000+100*2);\r\n"},
                      Encoding{"M10", Param::Word, "fa[0].addr=0x61000000+(0x0200+1);\r\n"},
                      Encoding{"X17", Param::Word, "fa[0].addr=0x63800000+(0x0000+1);\r\n"},
                      Encoding{"K4M10", Param::Word, "fa[0].addr=0xad000000+(0x0200+1);\r\n"},
                      Encoding{"K4M0", Param::Word, "fa[0].addr=0xac000000+(0x0200+0);\r\n"},
                      Encoding{"D100Z2", Param::Word, "fa[0].addr=0x80100000+(0x2000+100*2);\r\n"},
                      Encoding{"D100V1", Param::Word, "fa[0].addr=0x80480000+(0x2000+100*2);\r\n"},
                      Encoding{"K4M0Z1", Param::Word, "fa[0].addr=0xcc080000+(0x0200+0);\r\n"},
                      Encoding{"K10", Param::None, ""}, Encoding{"D100", Param::None, ""},
                      Encoding{"EOF", Param::Word, ""},
                      // An index register without a register number encodes nothing.
                      Encoding{"D100Z7", Param::Word, "fa[0].addr=0x80380000+(0x2000+100*2);\r\n"},
                      Encoding{"D100Z9", Param::Word, ""}, Encoding{"H10Z15", Param::Word, ""},
                      // Constants the 32 bits cannot hold encode nothing.
                      Encoding{"HFFFFFFFF", Param::DWord, "fa[0].addr=0x20000000;fa[0].data=0xffffffff;\r\n"},
                      Encoding{"H100000000", Param::DWord, ""},
                      Encoding{"K2147483647", Param::DWord, "fa[0].addr=0x20000000;fa[0].data=0x7fffffff;\r\n"},
                      Encoding{"K-2147483648", Param::DWord, "fa[0].addr=0x20000000;fa[0].data=0x80000000;\r\n"},
                      Encoding{"K2147483648", Param::DWord, ""}, Encoding{"K-2147483649", Param::Word, ""},
                      Encoding{"2147483648", Param::Word, ""}, Encoding{"H1FFFFFFFFV1", Param::Word, ""}));

// Expected results of the address helpers for one text: an empty byteExpression means
// AddrByteExpression fails, and -1 for bit, element or index register means there is none.
struct Address {
    const char* text;
    const char* lvalue;
    const char* byteExpression;
    int bit;
    const char* valueExpression;
    int element;
    int indexRegister;
};

void PrintTo(const Address& address, std::ostream* out) {
    *out << address.text;
}

class AddressExpressions : public CodeGenTest, public ::testing::WithParamInterface<Address> {};

TEST_P(AddressExpressions, FollowTheModelsTemplates) {
    const FAddrEncoder& encoder = state->Encoder();
    const QString text = QString::fromLatin1(GetParam().text);
    EXPECT_EQ(encoder.OperandLvalue(text), QLatin1String(GetParam().lvalue));
    // Sentinels: when the byte expression fails, both outputs must keep these values.
    QString expression = QStringLiteral("untouched");
    int bit = -7;
    EXPECT_EQ(encoder.AddrByteExpression(text, expression, bit), *GetParam().byteExpression != 0);
    EXPECT_EQ(expression, *GetParam().byteExpression ? GetParam().byteExpression : "untouched");
    EXPECT_EQ(bit, *GetParam().byteExpression ? GetParam().bit : -7);
    expression.clear();
    encoder.AddrValueExpression(text, expression);
    EXPECT_EQ(expression, QLatin1String(GetParam().valueExpression));
    EXPECT_EQ(encoder.AddrElementNumber(text), GetParam().element);
    EXPECT_EQ(encoder.IndexRegisterNumber(text), GetParam().indexRegister);
}

// x17 is accepted in lower case and numbered as element 15, so byte 1 bit 7, while M10 is element
// 10, byte 1 bit 2. T3 has a bit lvalue but word expressions with no bit; D, P, V and Z give base
// plus element times 2 or 4, V0 and V7 report index registers 8 and 15 and Z3 reports 3; the
// unknown Q1 gives empty texts and -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, AddressExpressions,
    ::testing::Values(Address{"X0", "PLC_BIT(0x0000+0,0)", "(0x0000+0)", 0, "(0x0000+0)", 0, -1},
                      Address{"x17", "PLC_BIT(0x0000+1,7)", "(0x0000+1)", 7, "(0x0000+15)", 15, -1},
                      Address{"M10", "PLC_BIT(0x0200+1,2)", "(0x0200+1)", 2, "(0x0200+10)", 10, -1},
                      Address{"T3", "PLC_BIT(0x0800+0,3)", "(0x1000+3*2)", -1, "(0x1000+3*2)", 3, -1},
                      Address{"D7", "", "(0x2000+7*2)", -1, "(0x2000+7*2)", 7, -1},
                      Address{"P2", "", "(0x6900+2*4)", -1, "(0x6900+2*4)", 2, -1},
                      Address{"V0", "", "(0x6800+0*2)", -1, "(0x6800+0*2)", 0, 8},
                      Address{"V7", "", "(0x6800+7*2)", -1, "(0x6800+7*2)", 7, 15},
                      Address{"Z3", "", "(0x6810+3*2)", -1, "(0x6810+3*2)", 3, 3},
                      Address{"PLS9", "PLC_BIT(0x0920+1,1)", "(0x0920+1)", 1, "(0x0920+9)", 9, -1},
                      Address{"Q1", "", "", 0, "", -1, -1}));

// A model whose bit type has a bit-band alias uses it for lvalues.
TEST_F(CodeGenTest, BitBandAliasComesFirst) {
    // $addr$ stands for the element number, so M10 gives BB(10)+10 in place of the PLC_BIT form.
    for (int i = 0; i < catalogs.AddrTypeTable.GetCount(); ++i) {
        if (catalogs.AddrTypeTable.GetAt(i)->Prefix == QLatin1String("M"))
            catalogs.AddrTypeTable.GetAt(i)->BitBandVal = QStringLiteral("BB($addr$)+$addr$");
    }
    EXPECT_EQ(state->Encoder().OperandLvalue(u"M10"), "BB(10)+10");
}

} // namespace
