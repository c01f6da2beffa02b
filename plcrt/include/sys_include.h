/* The PLC run-time library as generated C and user C see it: types, the data memory, AUX_DATA and every
   function the code generator and user code call. */
#ifndef SYS_INCLUDE_H
#define SYS_INCLUDE_H

#include "plc_layout.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char u8;
typedef signed char s8;
typedef unsigned short u16;
typedef signed short s16;
typedef unsigned int u32;
typedef signed int s32;

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* One operand of a run-time call: addr holds class, Kn size, bit, index register and byte offset;
   data holds 32-bit and float immediates. */
typedef struct {
    u32 addr;
    u32 data;
} FAddr;

/* One byte of the data memory as eight assignable bits. */
typedef struct {
    u8 b0 : 1;
    u8 b1 : 1;
    u8 b2 : 1;
    u8 b3 : 1;
    u8 b4 : 1;
    u8 b5 : 1;
    u8 b6 : 1;
    u8 b7 : 1;
} PlcBits;

typedef char PlcBitsIsOneByte[sizeof(PlcBits) == 1 ? 1 : -1];

extern volatile PlcBits plc_mem[PLC_MEM_SIZE];
#define PLC_MEM plc_mem
/* Bit `bit` (a literal 0-7) of byte `offset`: an lvalue of value 0 or 1. */
#define PLC_BIT(offset, bit) (PLC_MEM[offset].b##bit)

typedef struct {
    void (*pFun)(void);
    int data;
} PlcIntVector;

/* What generated code tells the run time: the steps of the running step block and the interrupt programs. */
typedef struct {
    int StepCount;
    FAddr StepAddr[PLC_STEP_MAX];
    PlcIntVector IntVector[PLC_INT_VECTOR_SIZE];
} PlcAuxData;

extern PlcAuxData plc_aux;
#define AUX_DATA (&plc_aux)

/* Defined by the generated C. */
void USER_INIT(void);
void USER_MAIN(void);

/* Instructions. `en` is the rung result; fa the operands in parameter order. */
void INST_SET(u32 en, FAddr* fa);
void INST_RST(u32 en, FAddr* fa);
void INST_STEP_OUT(u32 en, FAddr* fa);
void INST_STEP_SET(u32 en, FAddr* fa);
void INST_TMR(u32 en, FAddr* fa);
void INST_CNT(u32 en, FAddr* fa);
void INST_NOP(void);
void INST_EI(void);
void INST_DI(void);
void INST_WDT(void);

/* Compare contacts: LD pushes the result into bit 0 of the logic stack, AND clears bit 0 when false,
   OR sets it when true. CMP compares 16-bit, DCMP 32-bit and RCMP float values. */
#define PLC_DECLARE_COMPARES(group)                                                                                    \
    void INST_##group##_LDE(volatile u32* stack, FAddr* fa);                                                           \
    void INST_##group##_ANDE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ORE(volatile u32* stack, FAddr* fa);                                                           \
    void INST_##group##_LDNE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ANDNE(volatile u32* stack, FAddr* fa);                                                         \
    void INST_##group##_ORNE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_LDHE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ANDHE(volatile u32* stack, FAddr* fa);                                                         \
    void INST_##group##_ORHE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_LDLE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ANDLE(volatile u32* stack, FAddr* fa);                                                         \
    void INST_##group##_ORLE(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_LDH(volatile u32* stack, FAddr* fa);                                                           \
    void INST_##group##_ANDH(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ORH(volatile u32* stack, FAddr* fa);                                                           \
    void INST_##group##_LDL(volatile u32* stack, FAddr* fa);                                                           \
    void INST_##group##_ANDL(volatile u32* stack, FAddr* fa);                                                          \
    void INST_##group##_ORL(volatile u32* stack, FAddr* fa);
PLC_DECLARE_COMPARES(CMP)
PLC_DECLARE_COMPARES(DCMP)
PLC_DECLARE_COMPARES(RCMP)
#undef PLC_DECLARE_COMPARES

/* Operand readers and writer of generated code. f_read_uint of a P cell gives the subroutine address that
   USER_INIT stored there with f_write_uint, and 0 for any other value. */
s16 f_read_short(FAddr* fa);
u16 f_read_ushort(FAddr* fa);
u32 f_read_uint(FAddr* fa);
void f_write_uint(FAddr* fa, u32 value);

/* Function instructions of the catalog. */
void INST_MOV(u32 en, FAddr* fa);
void INST_DMOV(u32 en, FAddr* fa);
void INST_ZCP(u32 en, FAddr* fa);
void INST_ADD(u32 en, FAddr* fa);
void INST_SUB(u32 en, FAddr* fa);
void INST_ROL(u32 en, FAddr* fa);
void INST_ZRST(u32 en, FAddr* fa);
void INST_EADD(u32 en, FAddr* fa);
void INST_PLSY(u32 en, FAddr* fa);
void INST_FROM(u32 en, FAddr* fa);

/* Parameter access of user instructions. */
BOOL ReadBit(FAddr* fa);
short ReadWord(FAddr* fa);
int ReadDWord(FAddr* fa);
float ReadFloat(FAddr* fa);
void WriteBit(FAddr* fa, BOOL value);
void WriteWord(FAddr* fa, short value);
void WriteDWord(FAddr* fa, int value);
void WriteFloat(FAddr* fa, float value);

/* Element access of user code by element number. The D forms of X and Y act on the I/O at once; here they
   reach the same images. */
int GET_DD(u16 n);
void SET_DD(u16 n, int value);
float GET_FD(u16 n);
void SET_FD(u16 n, float value);
BOOL GET_X(u16 n);
BOOL GET_M(u16 n);
void SET_M(u16 n);
void RST_M(u16 n);
BOOL GET_SM(u16 n);
void SET_SM(u16 n);
void RST_SM(u16 n);
BOOL GET_Y(u16 n);
void SET_Y(u16 n);
void RST_Y(u16 n);
short GET_D(u16 n);
void SET_D(u16 n, short value);
BOOL GETD_X(u16 n);
BOOL GETD_Y(u16 n);
void SETD_Y(u16 n);
void RSTD_Y(u16 n);

/* Run-time control, called by the entry and by the firmware. */
void PLC_Reset(void);                 /* clears the data memory and every run-time state */
void PLC_RunInit(void (*init)(void)); /* runs USER_INIT; only now do P cells take subroutine addresses */
void PLC_AdvanceTick(u32 ms);         /* the millisecond clock of the timers */
u32 PLC_TickMs(void);
u32 PLC_WdtCount(void);                                 /* WDT calls since PLC_Reset */
void PLC_SetModuleWord(int unit, int index, u16 value); /* the buffer memory that FROM reads */

#ifdef _USE_BD_MODULE
/* Supplied by the BD board library. */
void BD_ModuleInit(void);
void BD_ModuleScan(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
