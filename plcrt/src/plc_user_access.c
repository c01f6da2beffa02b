/* Element access of user C by element number. */
#include "plc_operand.h"

/* An all-zero immediate passed to every read, because element reads here are addressed only by
   area and element number. */
static const FAddr kNoImmediate = {0, 0};

/* Builds the operand for element n of the area and reads it at the given bit width (1, 16 or 32),
   returning the result as s32. */
static s32 Get(PlcAreaId area, u16 n, int width) {
    const PlcOperand op = plc_element(area, n);
    return plc_read(&op, &kNoImmediate, width);
}

static void Put(PlcAreaId area, u16 n, int width, s32 value) {
    const PlcOperand op = plc_element(area, n);
    plc_write(&op, width, value);
}

int GET_DD(u16 n) {
    return Get(PLC_D, n, 32);
}

void SET_DD(u16 n, int value) {
    Put(PLC_D, n, 32, value);
}

float GET_FD(u16 n) {
    const PlcOperand op = plc_element(PLC_D, n);
    return plc_read_float(&op, &kNoImmediate);
}

void SET_FD(u16 n, float value) {
    const PlcOperand op = plc_element(PLC_D, n);
    plc_write_float(&op, value);
}

/* The 16-bit read comes back as s32 and is narrowed to short here; the write path widens the short
   again. */
short GET_D(u16 n) {
    return (short)Get(PLC_D, n, 16);
}

void SET_D(u16 n, short value) {
    Put(PLC_D, n, 16, value);
}

BOOL GET_X(u16 n) {
    return Get(PLC_X, n, 1);
}

BOOL GET_M(u16 n) {
    return Get(PLC_M, n, 1);
}

/* Each SET/RST pair writes 1 or 0 to the same bit element; the X area has only a read. */
void SET_M(u16 n) {
    Put(PLC_M, n, 1, 1);
}

void RST_M(u16 n) {
    Put(PLC_M, n, 1, 0);
}

BOOL GET_SM(u16 n) {
    return Get(PLC_SM, n, 1);
}

void SET_SM(u16 n) {
    Put(PLC_SM, n, 1, 1);
}

void RST_SM(u16 n) {
    Put(PLC_SM, n, 1, 0);
}

BOOL GET_Y(u16 n) {
    return Get(PLC_Y, n, 1);
}

void SET_Y(u16 n) {
    Put(PLC_Y, n, 1, 1);
}

void RST_Y(u16 n) {
    Put(PLC_Y, n, 1, 0);
}

/* The GETD, SETD and RSTD forms call the plain accessors, so they behave exactly like them. */
BOOL GETD_X(u16 n) {
    return GET_X(n);
}

BOOL GETD_Y(u16 n) {
    return GET_Y(n);
}

void SETD_Y(u16 n) {
    SET_Y(n);
}

void RSTD_Y(u16 n) {
    RST_Y(n);
}
