#pragma once
#include <cstdint>

// How a raw element value is read and shown: parameter types, watch rows and the value helpers share these
// numbers.
enum DataFormatCode : int32_t {
    DataFormatSigned = 1,
    DataFormatUnsigned = 2,
    DataFormatFloat = 3,
    DataFormatBcd = 4,
    DataFormatBinary = 5,
    DataFormatHex = 6,
};
