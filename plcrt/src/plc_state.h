/* Run-time state outside the data memory, owned by the file that uses it, and the element reset that RST
   and ZRST share. */
#ifndef PLC_STATE_H
#define PLC_STATE_H

#include "plc_operand.h"

void plc_timers_reset(void);
void plc_timer_clear(s32 timer);
void plc_counters_reset(void);
void plc_counter_clear(s32 counter);
void plc_instructions_reset(void);
void plc_functions_reset(void);

/* Clears an element: a bit or bit group to 0, a word to 0, a timer or counter with its contact and state. */
void plc_clear(const PlcOperand* op);

#endif
