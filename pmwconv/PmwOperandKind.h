#pragma once

namespace Harnox {

// The layout of a PMW instruction's operands, chosen by its descriptor.
enum PmwOperandKind : int {
    PmwKindAddressInWord = 0, // a 12-bit device address in the opcode word; further operands are 4-byte values
    PmwKindDeviceWord = 1,    // 2-byte device words
    PmwKindValue16 = 2,       // 4-byte operands holding a 16-bit value
    PmwKindValue32 = 3,       // 8-byte operands holding a 32-bit value
    PmwKindText = 4,          // a 16-byte text of up to 8 characters, then 4-byte values
};

} // namespace Harnox
