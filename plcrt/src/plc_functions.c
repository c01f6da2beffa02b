/* The function instructions of the catalog (codes above 200): moves, arithmetic, zone compare and reset,
   rotation, pulse output and the bus module read. Each acts only while its rung is on, except PLSY, which
   also switches its output off. */
#include "plc_state.h"

/* PLSY drives Y0-Y7. */
#define PULSE_OUTPUTS 8

static u16 moduleBuffer[PLC_MODULE_UNITS][PLC_MODULE_BUFFER_WORDS];
static u8 pulsing[PULSE_OUTPUTS];
static u32 pulseStart[PULSE_OUTPUTS];

void plc_functions_reset(void) {
    for (int unit = 0; unit < PLC_MODULE_UNITS; ++unit)
        for (int i = 0; i < PLC_MODULE_BUFFER_WORDS; ++i)
            moduleBuffer[unit][i] = 0;
    for (int i = 0; i < PULSE_OUTPUTS; ++i)
        pulsing[i] = 0;
}

void PLC_SetModuleWord(int unit, int index, u16 value) {
    if (unit >= 0 && unit < PLC_MODULE_UNITS && index >= 0 && index < PLC_MODULE_BUFFER_WORDS)
        moduleBuffer[unit][index] = value;
}

static s32 Read(FAddr* fa, int i, int width) {
    const PlcOperand op = plc_decode(&fa[i]);
    return plc_read(&op, &fa[i], width);
}

static void Write(FAddr* fa, int i, int width, s32 value) {
    const PlcOperand op = plc_decode(&fa[i]);
    plc_write(&op, width, value);
}

void INST_MOV(u32 en, FAddr* fa) {
    if (en)
        Write(fa, 1, 16, Read(fa, 0, 16));
}

void INST_DMOV(u32 en, FAddr* fa) {
    if (en)
        Write(fa, 1, 32, Read(fa, 0, 32));
}

void INST_ADD(u32 en, FAddr* fa) {
    if (en)
        Write(fa, 2, 16, Read(fa, 0, 16) + Read(fa, 1, 16));
}

void INST_SUB(u32 en, FAddr* fa) {
    if (en)
        Write(fa, 2, 16, Read(fa, 0, 16) - Read(fa, 1, 16));
}

void INST_EADD(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand a = plc_decode(&fa[0]);
    const PlcOperand b = plc_decode(&fa[1]);
    const PlcOperand d = plc_decode(&fa[2]);
    plc_write_float(&d, plc_read_float(&a, &fa[0]) + plc_read_float(&b, &fa[1]));
}

/* ZCP S1 S2 S D: D on when S < S1, D+1 when S1 <= S <= S2, D+2 when S > S2. */
void INST_ZCP(u32 en, FAddr* fa) {
    if (!en)
        return;
    const s32 low = Read(fa, 0, 16);
    const s32 high = Read(fa, 1, 16);
    const s32 value = Read(fa, 2, 16);
    const PlcOperand below = plc_decode(&fa[3]);
    const PlcOperand inside = plc_operand_next(&below, 1);
    const PlcOperand above = plc_operand_next(&below, 2);
    plc_write(&below, 1, value < low);
    plc_write(&inside, 1, value >= low && value <= high);
    plc_write(&above, 1, value > high);
}

/* ROL D n: rotates D (16 bits, or the 4n bits of a smaller group) left by n bits. */
void INST_ROL(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand d = plc_decode(&fa[0]);
    const int bits = d.groupDigits && d.groupDigits < 4 ? 4 * d.groupDigits : 16;
    const u32 mask = (1u << bits) - 1;
    const u32 value = (u32)plc_read(&d, &fa[0], 16) & mask;
    const s32 n = Read(fa, 1, 16);
    const int shift = (int)(n < 0 ? 0 : n % bits);
    plc_write(&d, 16, (s32)(((value << shift) | (value >> ((bits - shift) % bits))) & mask));
}

/* ZRST D1 D2: clears D1 to D2 of one area; D1 alone when D1 lies above D2. */
void INST_ZRST(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand first = plc_decode(&fa[0]);
    const PlcOperand last = plc_decode(&fa[1]);
    if (!first.area || first.element < 0 || last.area != first.area || last.element < 0)
        return;
    const s32 count = last.element >= first.element ? last.element - first.element + 1 : 1;
    PlcOperand element = first;
    element.groupDigits = 0;
    for (s32 i = 0; i < count; ++i) {
        const PlcOperand each = plc_operand_next(&element, i);
        plc_clear(&each);
    }
}

/* PLSY S1 S2 Y: S2 pulses (0: without end) of S1 Hz on Y0-Y7 on the millisecond tick, high for the first half
   of each period; the output goes off when the pulses are done or the rung goes off. */
void INST_PLSY(u32 en, FAddr* fa) {
    const PlcOperand y = plc_decode(&fa[2]);
    if (!y.area || y.area->id != PLC_Y || y.element < 0 || y.element >= PULSE_OUTPUTS)
        return;
    const int output = y.element;
    if (!en) {
        pulsing[output] = 0;
        plc_write(&y, 1, 0);
        return;
    }
    if (!pulsing[output]) {
        pulsing[output] = 1;
        pulseStart[output] = PLC_TickMs();
    }
    const s32 frequency = Read(fa, 0, 16);
    const s32 count = Read(fa, 1, 16);
    if (frequency <= 0) {
        plc_write(&y, 1, 0);
        return;
    }
    const u32 period = frequency >= 1000 ? 1 : 1000u / (u32)frequency;
    const u32 elapsed = PLC_TickMs() - pulseStart[output];
    const int done = count > 0 && elapsed / period >= (u32)count;
    plc_write(&y, 1, !done && elapsed % period < (period + 1) / 2);
}

/* FROM m1 m2 D n: n words of the buffer memory of module unit m1 from word m2 into D onwards. */
void INST_FROM(u32 en, FAddr* fa) {
    if (!en)
        return;
    const s32 unit = Read(fa, 0, 16);
    const s32 first = Read(fa, 1, 16);
    const s32 count = Read(fa, 3, 16);
    if (unit < 0 || unit >= PLC_MODULE_UNITS || first < 0)
        return;
    const PlcOperand d = plc_decode(&fa[2]);
    for (s32 i = 0; i < count && first + i < PLC_MODULE_BUFFER_WORDS; ++i) {
        const PlcOperand each = plc_operand_next(&d, i);
        plc_write(&each, 16, (s16)moduleBuffer[unit][first + i]);
    }
}
