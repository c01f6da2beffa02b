#pragma once
// Host harness for C that binds to the PLC run-time library (generated C, user C): builds it with the host
// compiler (-fno-pie -no-pie, so a function address fits the u32 of a P cell) against the host build of libsys,
// then runs it in a child process: USER_INIT, scans with inputs set and the millisecond tick advanced, and dumps
// of the data memory. Offsets and areas are those of plcrt/include/plc_layout.h.
#include "plcrt/include/plc_layout.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace plchost {

// One bit of the data memory, as PLC_BIT(offset, bit) names it.
struct BitRef {
    uint32_t offset = 0;
    int bit = 0;
};

// Element n of a bit area (base PLC_AREA_X, PLC_AREA_M, ...).
constexpr BitRef BitOf(uint32_t areaBase, int element) {
    return {areaBase + static_cast<uint32_t>(element / 8), element % 8};
}
// Byte offset of element n of a word area whose elements take `bytes` bytes.
constexpr uint32_t WordOf(uint32_t areaBase, int element, int bytes = 2) {
    return areaBase + static_cast<uint32_t>(element * bytes);
}

// One dump of the data memory with the run-time counters at that moment.
struct Memory {
    std::vector<uint8_t> bytes;
    uint32_t wdtCount = 0;
    uint32_t tickMs = 0;

    bool Bit(BitRef ref) const;
    int16_t Word(uint32_t offset) const;
    int32_t DWord(uint32_t offset) const;
    float Float(uint32_t offset) const;
};

// What the program does, in order. The data memory starts cleared; nothing runs USER_INIT until Init.
class Script {
public:
    Script& Init();
    Script& Set(BitRef ref, bool value);
    Script& SetWord(uint32_t offset, int16_t value);
    Script& SetDWord(uint32_t offset, int32_t value);
    Script& SetFloat(uint32_t offset, float value);
    // `count` scans of USER_MAIN, each after the tick has advanced by `tickMs`.
    Script& Scan(int count = 1, uint32_t tickMs = 0);
    // Calls the interrupt program that USER_INIT entered in AUX_DATA->IntVector[id], if any.
    Script& Interrupt(int id);
    // A word of the buffer memory of a bus module unit, which FROM reads.
    Script& ModuleWord(int unit, int index, uint16_t value);
    Script& Dump();

    const std::string& Text() const { return m_text; }

private:
    Script& Store(uint32_t offset, int bytes, uint32_t value);
    std::string m_text;
};

struct Outcome {
    bool ok = false;
    std::string error;  // why not, with the program's output
    std::string output; // what the program printed besides the dumps
    std::vector<Memory> dumps;
};

class Program {
public:
    // Compiles sys_entry.c, `sources` and the harness main into `folder`/plc_program; extra include folders
    // come after the run time's own.
    Program(const std::vector<std::string>& sources, const std::string& folder,
            const std::vector<std::string>& includeDirs = {});

    bool Built() const { return m_built; }
    const std::string& Log() const { return m_log; }

    // Runs the script; a program still running at `limit` (a scan that never ends) is stopped and reported.
    Outcome Execute(const Script& script, std::chrono::milliseconds limit = std::chrono::minutes(1)) const;

private:
    std::string m_executable;
    bool m_built = false;
    std::string m_log;
};

// Builds one C text in `folder` and runs the script: the short form for a single generated file.
Outcome BuildAndRun(const std::string& cText, const std::string& folder, const Script& script);

} // namespace plchost
