/* Start-up: what the entry and the firmware call before the scans of USER_MAIN. */
#include "plc_state.h"
#include "plc_subroutines.h"

PlcAuxData plc_aux;

/* Zeroes the whole data memory byte by byte through a volatile pointer, then empties the step and
   interrupt tables and resets the state that each runtime file keeps. */
void PLC_Reset(void) {
    volatile u8* bytes = (volatile u8*)plc_mem;
    for (u32 i = 0; i < PLC_MEM_SIZE; ++i)
        bytes[i] = 0;
    plc_aux.StepCount = 0;
    for (int i = 0; i < PLC_STEP_MAX; ++i) {
        plc_aux.StepAddr[i].addr = 0;
        plc_aux.StepAddr[i].data = 0;
    }
    for (int i = 0; i < PLC_INT_VECTOR_SIZE; ++i) {
        plc_aux.IntVector[i].pFun = 0;
        plc_aux.IntVector[i].data = 0;
    }
    plc_subroutines_reset();
    plc_timers_reset();
    plc_counters_reset();
    plc_instructions_reset();
    plc_functions_reset();
}

/* Recording is open only while init runs, so only P cell stores made by init are accepted later by
   plc_subroutine_checked. */
void PLC_RunInit(void (*init)(void)) {
    plc_subroutines_open(1);
    init();
    plc_subroutines_open(0);
}
