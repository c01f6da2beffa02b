#include "tests/plcrt/RunTimeFixture.h"

#include <string>
#include <vector>

namespace {

using CompareFunction = void (*)(volatile u32*, FAddr*);

#define COMPARES(group)                                                                                                \
    INST_##group##_LDE, INST_##group##_ANDE, INST_##group##_ORE, INST_##group##_LDNE, INST_##group##_ANDNE,            \
        INST_##group##_ORNE, INST_##group##_LDHE, INST_##group##_ANDHE, INST_##group##_ORHE, INST_##group##_LDLE,      \
        INST_##group##_ANDLE, INST_##group##_ORLE, INST_##group##_LDH, INST_##group##_ANDH, INST_##group##_ORH,        \
        INST_##group##_LDL, INST_##group##_ANDL, INST_##group##_ORL

// In code order: code = 42 + 18 x group + 3 x relation + form.
const CompareFunction kCompares[] = {COMPARES(CMP), COMPARES(DCMP), COMPARES(RCMP)};

bool Holds(int relation, int order) {
    switch (relation) {
    case 0:
        return order == 0;
    case 1:
        return order != 0;
    case 2:
        return order >= 0;
    case 3:
        return order <= 0;
    case 4:
        return order > 0;
    default:
        return order < 0;
    }
}

// The logic stack after the contact: LD pushes the result, AND clears bit 0 when false, OR sets it when true.
uint32_t Expected(int form, uint32_t stack, bool result) {
    if (form == 0)
        return (stack << 1) | uint32_t(result);
    if (form == 1)
        return result ? stack : stack & ~1u;
    return result ? stack | 1u : stack;
}

struct Operands {
    int order; // -1, 0, 1: how the first operand compares with the second
    int16_t word;
    int16_t wordOther;
    int32_t dword;
    int32_t dwordOther;
    float real;
    float realOther;
};

// Values that differ only above 16 bits for DCMP, and only below 1 for RCMP, so a wrong width shows.
const Operands kOperands[] = {
    {-1, -5, 3, 0x10000, 0x20000, 0.25f, 0.5f},
    {0, 7, 7, 0x12345678, 0x12345678, -1.5f, -1.5f},
    {1, 300, -300, -0x10000, -0x20000, 0.75f, 0.5f},
};

} // namespace

TEST_F(RunTimeTest, TheFiftyFourComparesSetTheLogicStack) {
    ASSERT_EQ(std::size(kCompares), 54u);
    for (int code = 42; code <= 95; ++code) {
        const int group = (code - 42) / 18;
        const int relation = (code - 42) % 18 / 3;
        const int form = (code - 42) % 3;
        for (const Operands& operands : kOperands) {
            for (uint32_t stack : {0x2u, 0x3u}) {
                SCOPED_TRACE("code " + std::to_string(code) + " order " + std::to_string(operands.order) + " stack " +
                             std::to_string(stack));
                // The first operand from D10 (D11:D10 for 32 bits), the second an immediate of the group's width.
                FAddr fa[2];
                fa[0] = Element(0x2000 + 10 * 2);
                if (group == 0) {
                    SetWord(0x2000 + 10 * 2, operands.word);
                    fa[1] = Immediate16(operands.wordOther);
                } else if (group == 1) {
                    SetDWord(0x2000 + 10 * 2, uint32_t(operands.dword));
                    fa[1] = Immediate32(uint32_t(operands.dwordOther));
                } else {
                    SetFloat(0x2000 + 10 * 2, operands.real);
                    fa[1] = ImmediateFloat(operands.realOther);
                }
                volatile u32 logic = stack;
                kCompares[code - 42](&logic, fa);
                EXPECT_EQ(logic, Expected(form, stack, Holds(relation, operands.order)));
            }
        }
    }
}

TEST_F(RunTimeTest, FloatComparesWithNanHoldOnlyForNotEqual) {
    SetDWord(0x2000, 0x7FC00000); // quiet NaN
    FAddr fa[2] = {Element(0x2000), ImmediateFloat(1.0f)};
    const CompareFunction* rcmp = &kCompares[36];
    for (int relation = 0; relation < 6; ++relation) {
        volatile u32 logic = 0;
        rcmp[3 * relation](&logic, fa);
        EXPECT_EQ(logic, relation == 1 ? 1u : 0u) << relation;
    }
}
