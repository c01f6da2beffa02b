#pragma once
// In-process access to the host build of the run-time library: a cleared data memory per test and FAddr words
// built as generated C builds them.
#include "plcrt/src/plc_operand.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

class RunTimeTest : public ::testing::Test {
protected:
    void SetUp() override { PLC_Reset(); }

    static FAddr Element(uint32_t offset, int bit = 0) { return {0x60000000u + (uint32_t(bit) << 23) + offset, 0}; }
    static FAddr Immediate16(int16_t value) { return {0x20000000u + uint16_t(value), 0}; }
    static FAddr Immediate32(uint32_t value) { return {0x20000000u, value}; }
    static FAddr ImmediateFloat(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return {0x20000000u, bits};
    }

    static void SetWord(uint32_t offset, int16_t value) { plc_store(offset, 2, uint16_t(value)); }
    static void SetDWord(uint32_t offset, uint32_t value) { plc_store(offset, 4, value); }
    static void SetFloat(uint32_t offset, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        plc_store(offset, 4, bits);
    }
    static int16_t Word(uint32_t offset) { return int16_t(plc_load(offset, 2)); }
    static bool Bit(uint32_t offset, int bit) { return plc_bit(offset * 8 + uint32_t(bit)); }
};
