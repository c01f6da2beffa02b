/* The table of subroutine addresses recorded while USER_INIT runs. */
#include "plc_subroutines.h"

#define P_CELLS ((PLC_AREA_P_END - PLC_AREA_P) / 4)

/* recorded keeps the value stored into each P cell during init, and isRecorded marks the cells
   that were stored at all. */
static u32 recorded[P_CELLS];
static u8 isRecorded[P_CELLS];
static int recording;

void plc_subroutines_reset(void) {
    for (unsigned i = 0; i < P_CELLS; ++i) {
        recorded[i] = 0;
        isRecorded[i] = 0;
    }
    recording = 0;
}

void plc_subroutines_open(int open) {
    recording = open;
}

/* Stores made while recording is closed, or to out-of-range cells, are ignored. A later store
   during init overwrites the earlier value. */
void plc_subroutine_stored(s32 element, u32 value) {
    if (!recording || element < 0 || element >= (s32)P_CELLS)
        return;
    recorded[element] = value;
    isRecorded[element] = 1;
}

/* Gives 0 for an out-of-range, unrecorded or changed cell, so a value written later over the link
   never counts. */
u32 plc_subroutine_checked(s32 element, u32 value) {
    if (element < 0 || element >= (s32)P_CELLS || !isRecorded[element] || recorded[element] != value)
        return 0;
    return value;
}
