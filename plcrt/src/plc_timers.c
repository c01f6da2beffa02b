/* Timers on the millisecond tick: T n counts time-base units while its coil is on and its contact closes
   when the count reaches the set value. */
#include "plc_state.h"

#define TIMERS ((PLC_AREA_T_END - PLC_AREA_T) / 2)
#define TIMER_MAX 32767

/* Advanced only by PLC_AdvanceTick. Differences of u32 values stay correct when the count wraps. */
static u32 tick;
static u8 running[TIMERS];
static u32 lastTick[TIMERS];
/* The remainder is below 100, so it fits in a u8. */
static u8 pendingMs[TIMERS]; /* below the time base of 100 ms */

void PLC_AdvanceTick(u32 ms) {
    tick += ms;
}

u32 PLC_TickMs(void) {
    return tick;
}

/* Timers below PLC_TMR_10MS_FIRST count 100 ms units, those below PLC_TMR_1MS_FIRST count 10 ms
   units, and the rest count 1 ms units. */
static u32 TimeBaseMs(s32 timer) {
    if (timer < PLC_TMR_10MS_FIRST)
        return 100;
    return timer < PLC_TMR_1MS_FIRST ? 10 : 1;
}

static u32 ValueOffset(s32 timer) {
    return PLC_AREA_T + 2 * (u32)timer;
}

static u32 ContactBit(s32 timer) {
    return PLC_AREA_TBIT * 8 + (u32)timer;
}

void plc_timers_reset(void) {
    tick = 0;
    for (unsigned i = 0; i < TIMERS; ++i) {
        running[i] = 0;
        lastTick[i] = 0;
        pendingMs[i] = 0;
    }
}

void plc_timer_clear(s32 timer) {
    running[timer] = 0;
    pendingMs[timer] = 0;
    plc_store(ValueOffset(timer), 2, 0);
    plc_set_bit(ContactBit(timer), 0);
}

void INST_TMR(u32 en, FAddr* fa) {
    const PlcOperand op = plc_decode(&fa[0]);
    if (!op.area || op.area->id != PLC_T || op.element < 0)
        return;
    const s32 timer = op.element;
    /* Turning the coil off clears the count and the contact, so a timer does not keep its time. */
    if (!en) {
        plc_timer_clear(timer);
        return;
    }
    const PlcOperand setOp = plc_decode(&fa[1]);
    const s32 setValue = plc_read(&setOp, &fa[1], 16);
    s32 value = (s16)plc_load(ValueOffset(timer), 2);
    /* The first enabled scan only starts timing; time is counted from this scan's tick onwards. */
    if (!running[timer]) {
        running[timer] = 1;
        pendingMs[timer] = 0;
    } else {
        /* For example, a 100 ms timer with 40 pending ms and 75 ms since its last scan gets 115
           ms: 1 unit, with 15 ms carried over. */
        const u32 elapsed = pendingMs[timer] + (tick - lastTick[timer]);
        const u32 units = elapsed / TimeBaseMs(timer);
        pendingMs[timer] = (u8)(elapsed % TimeBaseMs(timer));
        /* Saturates at 32767. The test units >= TIMER_MAX - value avoids overflowing the sum. */
        value = units >= (u32)(TIMER_MAX - value) ? TIMER_MAX : value + (s32)units;
        plc_store(ValueOffset(timer), 2, (u32)value);
    }
    lastTick[timer] = tick;
    /* The contact is checked against the set value on every enabled scan, so a set value of 0 or
       less closes it at once. */
    plc_set_bit(ContactBit(timer), value >= setValue);
}
