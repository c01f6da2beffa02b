/* Operand decoding and data memory access by operand. */
#include "plc_operand.h"

#include "plc_subroutines.h"

#include <string.h>

/* Aligned to 4 bytes so the memory can also be addressed as whole words. */
volatile PlcBits plc_mem[PLC_MEM_SIZE] __attribute__((aligned(4)));

/* Gives each area's byte range and element size. Size 0 marks a bit image, whose elements are
   single bits. plc_area_at returns the first entry whose range contains an offset. */
static const PlcArea kAreas[] = {
    {PLC_X, PLC_AREA_X, PLC_AREA_X_END, 0},          {PLC_Y, PLC_AREA_Y, PLC_AREA_Y_END, 0},
    {PLC_M, PLC_AREA_M, PLC_AREA_M_END, 0},          {PLC_S, PLC_AREA_S, PLC_AREA_S_END, 0},
    {PLC_TBIT, PLC_AREA_TBIT, PLC_AREA_TBIT_END, 0}, {PLC_CBIT, PLC_AREA_CBIT, PLC_AREA_CBIT_END, 0},
    {PLC_SM, PLC_AREA_SM, PLC_AREA_SM_END, 0},       {PLC_N, PLC_AREA_N, PLC_AREA_N_END, 0},
    {PLC_PLS, PLC_AREA_PLS, PLC_AREA_PLS_END, 0},    {PLC_T, PLC_AREA_T, PLC_AREA_T_END, 2},
    {PLC_C, PLC_AREA_C, PLC_AREA_C_END, 4},          {PLC_D, PLC_AREA_D, PLC_AREA_D_END, 2},
    {PLC_SD, PLC_AREA_SD, PLC_AREA_SD_END, 2},       {PLC_V, PLC_AREA_V, PLC_AREA_V_END, 2},
    {PLC_Z, PLC_AREA_Z, PLC_AREA_Z_END, 2},          {PLC_P, PLC_AREA_P, PLC_AREA_P_END, 4},
    {PLC_L, PLC_AREA_L, PLC_AREA_L_END, 2},
};
#define AREA_COUNT (sizeof(kAreas) / sizeof(kAreas[0]))

static volatile u8* Bytes(void) {
    return (volatile u8*)plc_mem;
}

/* Linear search. An offset outside every range gives null, and the operand then stays unresolved. */
const PlcArea* plc_area_at(u32 offset) {
    for (unsigned i = 0; i < AREA_COUNT; ++i)
        if (offset >= kAreas[i].begin && offset < kAreas[i].end)
            return &kAreas[i];
    return 0;
}

const PlcArea* plc_area(PlcAreaId id) {
    for (unsigned i = 0; i < AREA_COUNT; ++i)
        if (kAreas[i].id == id)
            return &kAreas[i];
    return 0;
}

/* Bits are numbered eight per byte from bit 0 of byte 0. For example, bit 19 is bit 3 of byte 2. */
int plc_bit(u32 bitIndex) {
    return (Bytes()[bitIndex / 8] >> (bitIndex % 8)) & 1;
}

void plc_set_bit(u32 bitIndex, int value) {
    const u8 mask = (u8)(1u << (bitIndex % 8));
    if (value)
        Bytes()[bitIndex / 8] |= mask;
    else
        Bytes()[bitIndex / 8] &= (u8)~mask;
}

/* Reads little-endian by shifting in the highest byte first. For example, the bytes 0x34 and 0x12
   load as 0x1234. */
u32 plc_load(u32 offset, u32 bytes) {
    u32 value = 0;
    for (u32 i = bytes; i-- > 0;)
        value = (value << 8) | Bytes()[offset + i];
    return value;
}

/* Stores the low byte first. Bits of value above the given byte count are dropped. */
void plc_store(u32 offset, u32 bytes, u32 value) {
    for (u32 i = 0; i < bytes; ++i, value >>= 8)
        Bytes()[offset + i] = (u8)value;
}

/* Registers 0-7 are Z words and 8-15 are V words, each read as a signed 16-bit value. For example,
   register 10 reads the word at PLC_AREA_V + 4. */
static s32 IndexRegisterValue(int reg) {
    const u32 offset = reg < 8 ? PLC_AREA_Z + 2 * (u32)reg : PLC_AREA_V + 2 * (u32)(reg - 8);
    return (s16)plc_load(offset, 2);
}

/* Bits an operand spans in a bit image: one, or four per digit of a Kn group. */
static s32 BitSpan(const PlcOperand* op) {
    return op->groupDigits ? 4 * op->groupDigits : 1;
}

/* A word area counts its elements and a bit image counts its bits. */
static s32 Capacity(const PlcArea* area) {
    const u32 bytes = area->end - area->begin;
    return (s32)(area->elementBytes ? bytes / area->elementBytes : bytes * 8);
}

/* A group must fit whole. For example, a K2 group (8 bits) at bit 60 of a 64-bit image fails
   because 60 + 8 > 64. A word operand checks only its own element. */
static void CheckRange(PlcOperand* op) {
    const s32 span = op->area->elementBytes ? 1 : BitSpan(op);
    if (op->element < 0 || op->element + span > Capacity(op->area))
        op->element = -1;
}

/* The addr word holds the class in bits 29-31, the group digits minus one in 26-28, the bit in
   23-25, the index register in 19-22 and the byte offset in 0-18. */
PlcOperand plc_decode(const FAddr* fa) {
    PlcOperand op;
    memset(&op, 0, sizeof op);
    op.indexRegister = -1;
    op.element = -1;
    const u32 a = fa->addr;
    op.operandClass = (int)(a >> 29);
    op.bit = (int)((a >> 23) & 7);
    op.offset = a & 0x7FFFF;
    if (op.operandClass == PLC_CLASS_IMMEDIATE_INDEXED || op.operandClass == PLC_CLASS_ELEMENT_INDEXED ||
        op.operandClass == PLC_CLASS_GROUP_INDEXED) {
        op.indexRegister = (int)((a >> 19) & 0xF);
        op.indexValue = IndexRegisterValue(op.indexRegister);
    }
    if (op.operandClass == PLC_CLASS_GROUP || op.operandClass == PLC_CLASS_GROUP_INDEXED)
        op.groupDigits = (int)((a >> 26) & 7) + 1;
    /* Immediates and unknown classes return here with no area. Immediate values come from fa
       later, in Immediate. */
    if (op.operandClass < PLC_CLASS_ELEMENT || op.operandClass > PLC_CLASS_GROUP_INDEXED)
        return op;
    op.area = plc_area_at(op.offset);
    if (!op.area)
        return op;
    const u32 relative = op.offset - op.area->begin;
    if (op.area->elementBytes == 0) {
        /* In a bit image the element is the absolute bit number, for example relative byte 3 with
           bit 5 gives 29, plus the index value. */
        op.element = (s32)(relative * 8 + (u32)op.bit) + op.indexValue;
    } else if (op.groupDigits == 0 && relative % op.area->elementBytes == 0) {
        op.element = (s32)(relative / op.area->elementBytes) + op.indexValue;
    }
    CheckRange(&op);
    return op;
}

/* Steps ungrouped bits and word elements by k, and bit groups by whole groups. For example, a K1
   group at bit 16 with k=2 lands at bit 24. */
PlcOperand plc_operand_next(const PlcOperand* op, s32 k) {
    PlcOperand next = *op;
    if (!next.area || next.element < 0)
        return next;
    next.element += next.area->elementBytes ? k : k * BitSpan(op);
    CheckRange(&next);
    return next;
}

PlcOperand plc_element(PlcAreaId id, s32 element) {
    PlcOperand op;
    memset(&op, 0, sizeof op);
    op.operandClass = PLC_CLASS_ELEMENT;
    op.indexRegister = -1;
    op.area = plc_area(id);
    op.element = element;
    CheckRange(&op);
    return op;
}

static int IsElement(const PlcOperand* op) {
    return op->area && op->element >= 0;
}

static u32 FirstBit(const PlcOperand* op) {
    return op->area->begin * 8 + (u32)op->element;
}

static u32 WordOffset(const PlcOperand* op) {
    return op->area->begin + (u32)op->element * op->area->elementBytes;
}

/* A value of `bytes` at the operand fits its area (32-bit values of 16-bit areas take two elements). */
static int Fits(const PlcOperand* op, u32 bytes) {
    return WordOffset(op) + bytes <= op->area->end;
}

/* A 32-bit immediate comes from the data word. A 16-bit immediate is the sign-extended low half of
   addr. The index value is added in both cases, so 0xFFFE with an index of 3 gives -2 + 3 = 1. */
static s32 Immediate(const PlcOperand* op, const FAddr* fa, int width) {
    if (width == 32)
        return (s32)fa->data + op->indexValue;
    return (s16)(fa->addr & 0xFFFF) + op->indexValue;
}

/* The first bit becomes the least significant bit. Spans wider than 32 bits keep only their lowest
   32 bits. */
static u32 ReadBits(const PlcOperand* op) {
    const s32 span = BitSpan(op);
    u32 value = 0;
    for (s32 i = span > 32 ? 31 : span - 1; i >= 0; --i)
        value = (value << 1) | (u32)plc_bit(FirstBit(op) + (u32)i);
    return value;
}

/* Width 1 gives 0 or 1, and width 16 sign-extends. For example, 0x18000 reads as -32768 at width
   16. */
static s32 Narrow(s32 value, int width) {
    if (width == 1)
        return value != 0;
    return width == 16 ? (s16)value : value;
}

s32 plc_read(const PlcOperand* op, const FAddr* fa, int width) {
    if (op->operandClass == PLC_CLASS_IMMEDIATE || op->operandClass == PLC_CLASS_IMMEDIATE_INDEXED)
        return Narrow(Immediate(op, fa, width), width);
    if (!IsElement(op))
        return 0;
    if (op->area->elementBytes == 0)
        return Narrow((s32)ReadBits(op), width);
    /* An L operand reads its own element number as its value, not stored memory. */
    if (op->area->id == PLC_L)
        return Narrow(op->element, width);
    const u32 bytes = width == 32 ? 4 : 2;
    if (!Fits(op, bytes))
        return 0;
    const u32 value = plc_load(WordOffset(op), bytes);
    /* A 32-bit read of a P cell gives its value only when that matches the value recorded during
       init; otherwise it gives 0. */
    if (op->area->id == PLC_P && bytes == 4)
        return (s32)plc_subroutine_checked(op->element, value);
    return Narrow((s32)value, width);
}

static float FloatOfBits(u32 bits) {
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

static u32 BitsOfFloat(float value) {
    u32 bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

/* An immediate reinterprets its data word as float bits. Word areas other than L and P reinterpret
   4 stored bytes. Bits, L and P convert their integer reading to float. */
float plc_read_float(const PlcOperand* op, const FAddr* fa) {
    if (op->operandClass == PLC_CLASS_IMMEDIATE || op->operandClass == PLC_CLASS_IMMEDIATE_INDEXED)
        return FloatOfBits(fa->data) + (float)op->indexValue;
    if (IsElement(op) && op->area->elementBytes != 0 && op->area->id != PLC_L && op->area->id != PLC_P)
        return Fits(op, 4) ? FloatOfBits(plc_load(WordOffset(op), 4)) : 0.0f;
    return (float)plc_read(op, fa, 32);
}

void plc_write(const PlcOperand* op, int width, s32 value) {
    if (!IsElement(op) || op->area->id == PLC_L)
        return;
    if (op->area->elementBytes == 0) {
        if (op->groupDigits == 0) {
            /* Width 1 writes 1 for any nonzero value, while wider widths take only bit 0. For
               example, writing 2 at width 16 clears the bit. */
            plc_set_bit(FirstBit(op), width == 1 ? value != 0 : (value & 1));
            return;
        }
        const s32 span = BitSpan(op);
        /* Writes the low span bits of value, first bit least significant; higher bits of value are
           ignored. */
        for (s32 i = 0; i < span && i < 32; ++i)
            plc_set_bit(FirstBit(op) + (u32)i, ((u32)value >> i) & 1);
        return;
    }
    const u32 bytes = width == 32 ? 4 : 2;
    if (Fits(op, bytes))
        plc_store(WordOffset(op), bytes, (u32)(width == 1 ? value != 0 : value));
}

void plc_write_float(const PlcOperand* op, float value) {
    if (IsElement(op) && op->area->elementBytes != 0 && op->area->id != PLC_L && op->area->id != PLC_P) {
        if (Fits(op, 4))
            plc_store(WordOffset(op), 4, BitsOfFloat(value));
        return;
    }
    /* Bit images and P cells get the float truncated toward zero as a 32-bit integer. */
    plc_write(op, 32, (s32)value);
}
