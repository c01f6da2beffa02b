/* Layout of the run time's data memory and the sizes that generated C and the code generator share.
   Plain macros, so C (the run time, generated code) and C++ (the code generator, tests) read the same values. */
#ifndef PLC_LAYOUT_H
#define PLC_LAYOUT_H

/* One flat data memory; ByteAddr offsets of the catalog index it. */
#define PLC_MEM_SIZE 0x8000

/* Bit images: element n is bit n % 8 of byte base + n / 8. */
#define PLC_AREA_X 0x0000
#define PLC_AREA_X_END 0x0100
#define PLC_AREA_Y 0x0100
#define PLC_AREA_Y_END 0x0200
#define PLC_AREA_M 0x0200
#define PLC_AREA_M_END 0x0600
#define PLC_AREA_S 0x0600
#define PLC_AREA_S_END 0x0800
#define PLC_AREA_TBIT 0x0800 /* timer contacts */
#define PLC_AREA_TBIT_END 0x0840
#define PLC_AREA_CBIT 0x0840 /* counter contacts */
#define PLC_AREA_CBIT_END 0x0880
#define PLC_AREA_SM 0x0880
#define PLC_AREA_SM_END 0x0900
#define PLC_AREA_N 0x0900
#define PLC_AREA_N_END 0x0920
#define PLC_AREA_PLS 0x0920
#define PLC_AREA_PLS_END 0x0A00

/* Word areas: element n starts at base + n * element size. */
#define PLC_AREA_T 0x1000 /* 2 bytes: current value */
#define PLC_AREA_T_END 0x1400
#define PLC_AREA_C 0x1400 /* 4 bytes: current value, 16 or 32 bits */
#define PLC_AREA_C_END 0x1800
#define PLC_AREA_D 0x2000 /* 2 bytes */
#define PLC_AREA_D_END 0x6000
#define PLC_AREA_SD 0x6000 /* 2 bytes */
#define PLC_AREA_SD_END 0x6800
#define PLC_AREA_V 0x6800 /* 2 bytes, V0-V7 */
#define PLC_AREA_V_END 0x6810
#define PLC_AREA_Z 0x6810 /* 2 bytes, Z0-Z7 */
#define PLC_AREA_Z_END 0x6820
#define PLC_AREA_P 0x6900 /* 4 bytes: subroutine address */
#define PLC_AREA_P_END 0x6B00
#define PLC_AREA_L 0x6C00 /* 2 bytes, read-only: L n reads n */
#define PLC_AREA_L_END 0x6D00

/* Counters from this number on count in 32 bits (the catalog's DWordRangeBegin). */
#define PLC_CNT32_FIRST 200

/* Timer time bases in milliseconds by timer number. */
#define PLC_TMR_10MS_FIRST 200
#define PLC_TMR_1MS_FIRST 256

/* Entries of AUX_DATA->StepAddr: the longest run of consecutive STL statements. */
#define PLC_STEP_MAX 16

/* Entries of AUX_DATA->IntVector: interrupt program IDs 0 to PLC_INT_VECTOR_SIZE - 1. */
#define PLC_INT_VECTOR_SIZE 32

/* Words of the buffer memory of each of the 8 bus module units that FROM reads. */
#define PLC_MODULE_UNITS 8
#define PLC_MODULE_BUFFER_WORDS 64

/* First word of the program image: "QPLC". */
#define PLC_HEAD_MAGIC 0x434C5051u

#endif
