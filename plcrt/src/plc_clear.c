/* Element reset shared by RST and ZRST. */
#include "plc_state.h"

void plc_clear(const PlcOperand* op) {
    /* An operand with no area, such as an immediate, or with element -1 after a failed range
       check, is left untouched. */
    if (!op->area || op->element < 0)
        return;
    switch (op->area->id) {
    case PLC_T:
        plc_timer_clear(op->element);
        break;
    case PLC_C:
        plc_counter_clear(op->element);
        break;
    default:
        /* A 4-byte element gets a 32-bit zero. Bits and bit groups go through plc_write, where a
           16-bit zero clears every bit of the span. */
        plc_write(op, op->area->elementBytes == 4 ? 32 : 16, 0);
        break;
    }
}
