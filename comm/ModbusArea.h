#pragma once
#include <cstdint>

// The Modbus access of an element, from its address type.
enum class ModbusArea : uint16_t {
    Coils = 0,
    DiscreteInputs = 1,
    InputRegisters = 3,
    HoldingRegisters = 4,
    None = 255,
};
