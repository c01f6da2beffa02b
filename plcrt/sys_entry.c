/* Entry of a PLC program: the head that the firmware finds at the start of the image, and on the bare ARM
   target the reset entry and the C library's system calls. */
#include "sys_include.h"

/* The linker scripts keep this section first in the image. */
typedef struct {
    u32 magic;
    void (*init)(void);
    void (*main)(void);
    void (*entry)(void);
} PlcHead;

#if defined(__arm__) && !defined(__linux__)

#include <errno.h>
#include <sys/stat.h>

void plc_reset_entry(void);

__attribute__((section(".plc_head"), used))
const PlcHead plc_head = {PLC_HEAD_MAGIC, USER_INIT, USER_MAIN, plc_reset_entry};

/* Set by the linker script. */
extern u32 _sidata[], _sdata[], _edata[], _sbss[], _ebss[];
extern char _plc_heap_start[], _plc_heap_end[];

void plc_reset_entry(void) {
    const u32* from = _sidata;
    for (u32* to = _sdata; to < _edata;)
        *to++ = *from++;
    for (u32* to = _sbss; to < _ebss;)
        *to++ = 0;
    PLC_Reset();
#ifdef _USE_BD_MODULE
    BD_ModuleInit();
#endif
    PLC_RunInit(USER_INIT);
    for (;;) {
#ifdef _USE_BD_MODULE
        BD_ModuleScan();
#endif
        USER_MAIN();
    }
}

/* System calls of newlib for printf and malloc in user code. They live here, not in libsys.a: the build links
   libsys.a before the C library, so the C library's calls could not pull them from the archive. */
void* _sbrk(int increment) {
    static char* top = _plc_heap_start;
    if (increment > _plc_heap_end - top || increment < _plc_heap_start - top) {
        errno = ENOMEM;
        return (void*)-1;
    }
    char* previous = top;
    top += increment;
    return previous;
}

int _write(int file, const char* text, int length) {
    (void)file;
    (void)text;
    return length;
}

int _read(int file, char* text, int length) {
    (void)file;
    (void)text;
    (void)length;
    return 0;
}

int _close(int file) {
    (void)file;
    return -1;
}

int _fstat(int file, struct stat* status) {
    (void)file;
    status->st_mode = S_IFCHR;
    return 0;
}

int _isatty(int file) {
    (void)file;
    return 1;
}

int _lseek(int file, int offset, int whence) {
    (void)file;
    (void)offset;
    (void)whence;
    return 0;
}

void _exit(int status) {
    (void)status;
    for (;;) {
    }
}

int _kill(int pid, int signal) {
    (void)pid;
    (void)signal;
    errno = EINVAL;
    return -1;
}

int _getpid(void) {
    return 1;
}

#else

/* Hosted targets (the Linux PLC, the host tests) start USER_INIT and USER_MAIN themselves. */
__attribute__((section(".plc_head"), used)) const PlcHead plc_head = {PLC_HEAD_MAGIC, USER_INIT, USER_MAIN, 0};

#endif
