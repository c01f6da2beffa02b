#pragma once
#include <QString>
#include <cstdint>

// Raw element values as read from the PLC (little-endian, 1, 8, 16 or 32 bits wide) turned into numbers
// and display texts by their DataFormatCode.

// The value as a float for the oscilloscope; 0 for a format or width it has no reading for.
float ValueToFloat(int32_t width, int32_t format, const void* raw);

// The value as the watch grids and the ladder show it. BCD values show empty.
QString FormatValue(const void* raw, int32_t width, int32_t format);
