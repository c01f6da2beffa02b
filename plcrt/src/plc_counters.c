/* Counters: C n counts rising edges of its coil. Counters below PLC_CNT32_FIRST hold 16 bits and stop at the
   set value; the others hold 32 bits and count on. The contact closes when the count reaches the set value. */
#include "plc_state.h"

#define COUNTERS ((PLC_AREA_C_END - PLC_AREA_C) / 4)

static u8 coilBefore[COUNTERS];

static u32 ValueOffset(s32 counter) {
    return PLC_AREA_C + 4 * (u32)counter;
}

static u32 ContactBit(s32 counter) {
    return PLC_AREA_CBIT * 8 + (u32)counter;
}

void plc_counters_reset(void) {
    for (unsigned i = 0; i < COUNTERS; ++i)
        coilBefore[i] = 0;
}

void plc_counter_clear(s32 counter) {
    plc_store(ValueOffset(counter), 4, 0);
    plc_set_bit(ContactBit(counter), 0);
}

void INST_CNT(u32 en, FAddr* fa) {
    const PlcOperand op = plc_decode(&fa[0]);
    if (!op.area || op.area->id != PLC_C || op.element < 0)
        return;
    const s32 counter = op.element;
    const int wide = counter >= PLC_CNT32_FIRST;
    const PlcOperand setOp = plc_decode(&fa[1]);
    const s32 setValue = plc_read(&setOp, &fa[1], wide ? 32 : 16);
    s32 value = wide ? (s32)plc_load(ValueOffset(counter), 4) : (s16)plc_load(ValueOffset(counter), 2);
    const int rising = en && !coilBefore[counter];
    coilBefore[counter] = en != 0;
    if (rising && (wide ? value < 0x7FFFFFFF : value < setValue))
        ++value;
    plc_store(ValueOffset(counter), wide ? 4 : 2, (u32)value);
    plc_set_bit(ContactBit(counter), value >= setValue);
}
