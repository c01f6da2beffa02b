/* Main of a host test program built from C that binds to the run-time library: reads commands from standard
   input and answers dumps on standard output (the protocol of PlcHost.h). */
#include "sys_include.h"

#include <stdio.h>
#include <string.h>

/* Writes one line: "dump", the values of PLC_WdtCount and PLC_TickMs, then every byte of plc_mem
   as two lowercase hex digits with no separator, so the hex part is always 2 * PLC_MEM_SIZE
   characters long. */
static void Dump(void) {
    const volatile u8* bytes = (const volatile u8*)plc_mem;
    printf("dump %u %u ", PLC_WdtCount(), PLC_TickMs());
    for (u32 i = 0; i < PLC_MEM_SIZE; ++i)
        printf("%02x", bytes[i]);
    printf("\n");
}

/* Writes value low byte first: "store 4 2 4660" (0x1234) puts 0x34 at offset 4 and 0x12 at offset
   5. Bytes that would fall past PLC_MEM_SIZE are dropped, and a count above 4 writes zeros once
   value has been shifted out. */
static void Store(u32 offset, u32 bytes, u32 value) {
    volatile u8* memory = (volatile u8*)plc_mem;
    for (u32 i = 0; i < bytes && offset + i < PLC_MEM_SIZE; ++i, value >>= 8)
        memory[offset + i] = (u8)value;
}

static void SetBit(u32 offset, u32 bit, u32 value) {
    volatile u8* memory = (volatile u8*)plc_mem;
    /* An out-of-range offset or bit is ignored without any output. */
    if (offset >= PLC_MEM_SIZE || bit > 7)
        return;
    if (value)
        memory[offset] |= (u8)(1u << bit);
    else
        memory[offset] &= (u8) ~(1u << bit);
}

int main(void) {
    char command[32];
    /* Reset runs once, before the first command is read. */
    PLC_Reset();
    /* %31s keeps the word inside the 32-byte buffer; end of input or a failed read ends the loop
       normally with "end" and status 0. */
    while (scanf("%31s", command) == 1) {
        unsigned a = 0, b = 0, c = 0;
        if (strcmp(command, "init") == 0) {
            PLC_RunInit(USER_INIT);
        } else if (strcmp(command, "bit") == 0 && scanf("%u %u %u", &a, &b, &c) == 3) {
            SetBit(a, b, c);
        } else if (strcmp(command, "store") == 0 && scanf("%u %u %u", &a, &b, &c) == 3) {
            Store(a, b, c);
        } else if (strcmp(command, "scan") == 0 && scanf("%u %u", &a, &b) == 2) {
            /* "scan 3 10" advances the tick by 10 before each of three USER_MAIN calls, 30 in all. */
            for (unsigned i = 0; i < a; ++i) {
                PLC_AdvanceTick(b);
                USER_MAIN();
            }
        } else if (strcmp(command, "interrupt") == 0 && scanf("%u", &a) == 1) {
            /* An index out of range or an empty vector slot is skipped silently. */
            if (a < PLC_INT_VECTOR_SIZE && AUX_DATA->IntVector[a].pFun)
                AUX_DATA->IntVector[a].pFun();
        } else if (strcmp(command, "module") == 0 && scanf("%u %u %u", &a, &b, &c) == 3) {
            /* The value is cut to 16 bits. */
            PLC_SetModuleWord((int)a, (int)b, (u16)c);
        } else if (strcmp(command, "dump") == 0) {
            Dump();
        } else {
            /* An unknown word or bad arguments stop the program with status 2, so the reading side
               can tell it from a normal end. */
            printf("bad command %s\n", command);
            return 2;
        }
    }
    printf("end\n");
    return 0;
}
