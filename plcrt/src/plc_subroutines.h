/* Subroutine addresses of P cells. The PLC link can write any value into a P cell, so a cell counts only
   with the value that USER_INIT stored in it. */
#ifndef PLC_SUBROUTINES_H
#define PLC_SUBROUTINES_H

#include "sys_include.h"

void plc_subroutines_reset(void);
void plc_subroutines_open(int open); /* USER_INIT runs: stores into P cells record their value */
void plc_subroutine_stored(s32 element, u32 value);
/* The cell's value when it is the one recorded for it, else 0. */
u32 plc_subroutine_checked(s32 element, u32 value);

#endif
