/* Operand readers and writer of generated code and the parameter access of user instructions. */
#include "plc_operand.h"
#include "plc_subroutines.h"

/* Each reader decodes its operand on every call, so index register changes take effect at once. */
s16 f_read_short(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return (s16)plc_read(&op, fa, 16);
}

u16 f_read_ushort(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return (u16)plc_read(&op, fa, 16);
}

u32 f_read_uint(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return (u32)plc_read(&op, fa, 32);
}

/* A P cell written here is also reported to the subroutine table. It is recorded only while init
   runs, and only recorded cells read back nonzero through plc_read. */
void f_write_uint(FAddr* fa, u32 value) {
    const PlcOperand op = plc_decode(fa);
    plc_write(&op, 32, (s32)value);
    if (op.area && op.area->id == PLC_P && op.element >= 0)
        plc_subroutine_stored(op.element, value);
}

/* The width-1 read turns any nonzero bit or group value into 1. */
BOOL ReadBit(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return plc_read(&op, fa, 1);
}

/* Same path as f_read_short, returned as a plain short. */
short ReadWord(FAddr* fa) {
    return f_read_short(fa);
}

int ReadDWord(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return plc_read(&op, fa, 32);
}

float ReadFloat(FAddr* fa) {
    const PlcOperand op = plc_decode(fa);
    return plc_read_float(&op, fa);
}

void WriteBit(FAddr* fa, BOOL value) {
    const PlcOperand op = plc_decode(fa);
    plc_write(&op, 1, value);
}

void WriteWord(FAddr* fa, short value) {
    const PlcOperand op = plc_decode(fa);
    plc_write(&op, 16, value);
}

void WriteDWord(FAddr* fa, int value) {
    const PlcOperand op = plc_decode(fa);
    plc_write(&op, 32, value);
}

void WriteFloat(FAddr* fa, float value) {
    const PlcOperand op = plc_decode(fa);
    plc_write_float(&op, value);
}
