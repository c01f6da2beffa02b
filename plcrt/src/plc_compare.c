/* The 54 compare contacts: 16-bit (CMP), 32-bit (DCMP) and float (RCMP) values of fa[0] and fa[1]. */
#include "plc_operand.h"

/* PLC_COMPARES ties the instruction suffixes to these: E, NE, HE, LE, H and L in this order. */
typedef enum { EQUAL, NOT_EQUAL, AT_LEAST, AT_MOST, GREATER, LESS } Relation;

/* How a compares with b: -1, 0, 1, or UNORDERED when a float is NaN. */
#define UNORDERED 2

/* Turns an ordering into the contact result. UNORDERED (2) satisfies only NOT_EQUAL, so a NaN
   operand opens every other contact. */
static int Holds(Relation relation, int order) {
    switch (relation) {
    case EQUAL:
        return order == 0;
    case NOT_EQUAL:
        return order != 0;
    case AT_LEAST:
        return order == 0 || order == 1;
    case AT_MOST:
        return order == 0 || order == -1;
    case GREATER:
        return order == 1;
    default:
        return order == -1;
    }
}

/* Group 0 reads both operands as 16-bit values, group 1 as 32-bit values and group 2 as floats. */
static int Order(int group, FAddr* fa) {
    const PlcOperand a = plc_decode(&fa[0]);
    const PlcOperand b = plc_decode(&fa[1]);
    if (group == 2) {
        const float x = plc_read_float(&a, &fa[0]);
        const float y = plc_read_float(&b, &fa[1]);
        /* Catches equal floats, with +0 and -0 counting as equal. When neither < nor > holds after
           this test, one operand is NaN. */
        if (x == y)
            return 0;
        return x < y ? -1 : (x > y ? 1 : UNORDERED);
    }
    const int width = group == 0 ? 16 : 32;
    const s32 x = plc_read(&a, &fa[0], width);
    const s32 y = plc_read(&b, &fa[1], width);
    /* The sign is computed without subtracting, so extreme values cannot overflow. For example,
       x=5 and y=9 give 0 - 1 = -1. */
    return (x > y) - (x < y);
}

static int Result(int group, Relation relation, FAddr* fa) {
    return Holds(relation, Order(group, fa));
}

/* Pushes the result onto the bit stack: the older bits move up and the new result lands in bit 0.
   For example, 0b101 with true becomes 0b1011. */
static void Load(volatile u32* stack, int result) {
    *stack = (*stack << 1) | (u32)(result != 0);
}

/* Combines only with bit 0 and leaves the stack depth unchanged. A true result changes nothing. */
static void And(volatile u32* stack, int result) {
    if (!result)
        *stack &= 0xFFFFFFFEu;
}

/* Sets bit 0 on a true result, and a false result changes nothing, so OR never pops or pushes. */
static void Or(volatile u32* stack, int result) {
    if (result)
        *stack |= 1u;
}

/* Expands to a function named INST_<group>_<name>, for example INST_DCMP_ANDHE for group DCMP and
   name ANDHE. */
#define PLC_COMPARE(group, name, groupIndex, form, relation)                                                           \
    void INST_##group##_##name(volatile u32* stack, FAddr* fa) {                                                       \
        form(stack, Result(groupIndex, relation, fa));                                                                 \
    }

/* Each group gives 18 instructions: three forms (Load, And, Or) times six relations. */
#define PLC_COMPARES(group, groupIndex)                                                                                \
    PLC_COMPARE(group, LDE, groupIndex, Load, EQUAL)                                                                   \
    PLC_COMPARE(group, ANDE, groupIndex, And, EQUAL)                                                                   \
    PLC_COMPARE(group, ORE, groupIndex, Or, EQUAL)                                                                     \
    PLC_COMPARE(group, LDNE, groupIndex, Load, NOT_EQUAL)                                                              \
    PLC_COMPARE(group, ANDNE, groupIndex, And, NOT_EQUAL)                                                              \
    PLC_COMPARE(group, ORNE, groupIndex, Or, NOT_EQUAL)                                                                \
    PLC_COMPARE(group, LDHE, groupIndex, Load, AT_LEAST)                                                               \
    PLC_COMPARE(group, ANDHE, groupIndex, And, AT_LEAST)                                                               \
    PLC_COMPARE(group, ORHE, groupIndex, Or, AT_LEAST)                                                                 \
    PLC_COMPARE(group, LDLE, groupIndex, Load, AT_MOST)                                                                \
    PLC_COMPARE(group, ANDLE, groupIndex, And, AT_MOST)                                                                \
    PLC_COMPARE(group, ORLE, groupIndex, Or, AT_MOST)                                                                  \
    PLC_COMPARE(group, LDH, groupIndex, Load, GREATER)                                                                 \
    PLC_COMPARE(group, ANDH, groupIndex, And, GREATER)                                                                 \
    PLC_COMPARE(group, ORH, groupIndex, Or, GREATER)                                                                   \
    PLC_COMPARE(group, LDL, groupIndex, Load, LESS)                                                                    \
    PLC_COMPARE(group, ANDL, groupIndex, And, LESS)                                                                    \
    PLC_COMPARE(group, ORL, groupIndex, Or, LESS)

/* The group index picks the width in Order: 0 for 16-bit, 1 for 32-bit and 2 for float. */
PLC_COMPARES(CMP, 0)
PLC_COMPARES(DCMP, 1)
PLC_COMPARES(RCMP, 2)
