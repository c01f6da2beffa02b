#pragma once
#include "project/CModAddr.h"

// A PLC element as the link, the monitor and their tests address it: width, 1-based Modbus address, area and
// count.
inline CModAddr Element(int32_t width, uint16_t address, uint16_t area, uint16_t count = 1) {
    CModAddr element;
    element.Width = width;
    element.Addr = address;
    element.Area = area;
    element.Count = count;
    return element;
}
