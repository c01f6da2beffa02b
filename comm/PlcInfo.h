#pragma once
#include <cstdint>

// What the PLC-information command reports, from reply bytes 6 to 15.
struct PlcInfo {
    uint8_t Mode = 0;     // 0 boot loader, otherwise the application
    uint8_t RunState = 0; // 0 running, 1 stopped, other values an error
    uint16_t DeviceId = 0;
    uint16_t Reserved = 0;
    uint16_t MainVersion = 0;
    uint16_t SystemVersion = 0;
};
