/* Coil instructions, step transfers and the instructions that leave the data memory alone. */
#include "plc_state.h"

static u32 wdtCount;

void plc_instructions_reset(void) {
    wdtCount = 0;
}

u32 PLC_WdtCount(void) {
    return wdtCount;
}

static int IsStepRelay(const PlcOperand* op) {
    return op->area && op->area->id == PLC_S && op->element >= 0 && op->groupDigits == 0;
}

/* A step that sets another step hands over to it: the steps of the running block (AUX_DATA->StepAddr) go off. */
static void TransferStep(const PlcOperand* target) {
    const int count = plc_aux.StepCount < PLC_STEP_MAX ? plc_aux.StepCount : PLC_STEP_MAX;
    for (int i = 0; i < count; ++i) {
        const PlcOperand step = plc_decode(&plc_aux.StepAddr[i]);
        if (IsStepRelay(&step))
            plc_write(&step, 1, 0);
    }
    plc_write(target, 1, 1);
}

void INST_SET(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand op = plc_decode(&fa[0]);
    plc_write(&op, 1, 1);
}

void INST_RST(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand op = plc_decode(&fa[0]);
    plc_clear(&op);
}

void INST_STEP_OUT(u32 en, FAddr* fa) {
    const PlcOperand op = plc_decode(&fa[0]);
    if (!IsStepRelay(&op))
        plc_write(&op, 1, en != 0);
    else if (en)
        TransferStep(&op);
}

void INST_STEP_SET(u32 en, FAddr* fa) {
    if (!en)
        return;
    const PlcOperand op = plc_decode(&fa[0]);
    if (IsStepRelay(&op))
        TransferStep(&op);
    else
        plc_write(&op, 1, 1);
}

void INST_NOP(void) {}

void INST_EI(void) {}

void INST_DI(void) {}

void INST_WDT(void) {
    ++wdtCount;
}
