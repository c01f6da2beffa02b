/* Decoding of FAddr operands and access to the data memory by operand: the one place that knows the
   memory map and the operand encoding. */
#ifndef PLC_OPERAND_H
#define PLC_OPERAND_H

#include "sys_include.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Areas of the data memory. */
typedef enum {
    PLC_NONE = 0,
    PLC_X,
    PLC_Y,
    PLC_M,
    PLC_S,
    PLC_TBIT,
    PLC_CBIT,
    PLC_SM,
    PLC_N,
    PLC_PLS,
    PLC_T,
    PLC_C,
    PLC_D,
    PLC_SD,
    PLC_V,
    PLC_Z,
    PLC_P,
    PLC_L
} PlcAreaId;

typedef struct {
    PlcAreaId id;
    u32 begin;
    u32 end;
    u32 elementBytes; /* 0 for bit images */
} PlcArea;

/* Operand classes of the addr word's top three bits. */
enum {
    PLC_CLASS_IMMEDIATE = 1,
    PLC_CLASS_IMMEDIATE_INDEXED = 2,
    PLC_CLASS_ELEMENT = 3,
    PLC_CLASS_ELEMENT_INDEXED = 4,
    PLC_CLASS_GROUP = 5,
    PLC_CLASS_GROUP_INDEXED = 6
};

/* The fields of an operand and where it lands once its index register is applied. */
typedef struct {
    int operandClass;
    int groupDigits;   /* n of Kn; 0 for no group */
    int bit;           /* bit field of the addr word */
    int indexRegister; /* Z0-Z7 are 0-7, V0-V7 8-15; -1 for none */
    s32 indexValue;
    u32 offset;          /* byte offset field */
    const PlcArea* area; /* null for immediates and operands outside every area */
    s32 element;         /* element number within the area after indexing; -1 when out of range */
} PlcOperand;

const PlcArea* plc_area_at(u32 offset);
const PlcArea* plc_area(PlcAreaId id);
PlcOperand plc_decode(const FAddr* fa);
/* The operand k elements further on (FROM, ZRST, ZCP write runs of elements). */
PlcOperand plc_operand_next(const PlcOperand* op, s32 k);
PlcOperand plc_element(PlcAreaId id, s32 element);

/* Values by width: 1 bit, 16 or 32 bits, or float. Out-of-range elements read 0 and ignore writes;
   immediates ignore writes; L reads its element number and ignores writes. */
s32 plc_read(const PlcOperand* op, const FAddr* fa, int width);
float plc_read_float(const PlcOperand* op, const FAddr* fa);
void plc_write(const PlcOperand* op, int width, s32 value);
void plc_write_float(const PlcOperand* op, float value);

/* Raw access to a bit and a little-endian value of the data memory. */
int plc_bit(u32 bitIndex);
void plc_set_bit(u32 bitIndex, int value);
u32 plc_load(u32 offset, u32 bytes);
void plc_store(u32 offset, u32 bytes, u32 value);

#ifdef __cplusplus
}
#endif

#endif
