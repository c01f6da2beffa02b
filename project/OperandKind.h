#pragma once
#include <QString>
#include <cstdint>

// What an instruction operand text is; the numbers are shared with the verifier and the code generator.
enum class OperandKind : int32_t {
    HexConstant = 1,            // H1F
    IndexedHexConstant = 2,     // H10V1
    DecimalConstant = 3,        // K100 or 100
    IndexedDecimalConstant = 4, // K5 with a bit index register
    FloatConstant = 5,          // F1.5
    IndexedFloatConstant = 6,   // F1.5V1
    PlainAddress = 7,           // D100
    IndexedAddress = 8,         // D100Z2
    BitGroup = 9,               // K4M0
    IndexedBitGroup = 10,       // K4M0Z2
};

// An operand taken apart by CAddrTypeTable::ClassifyOperand. Only the parts the kind uses are set.
struct ClassifiedOperand {
    OperandKind Kind = OperandKind::PlainAddress;
    int GroupSize = 0; // n - 1 of a "Kn" bit group
    QString MainPart;
    QString IndexPart;
};
