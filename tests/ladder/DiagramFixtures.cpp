#include "DiagramFixtures.h"

#include <initializer_list>

// The streams are laid out one node record a line.
// clang-format off
namespace {

QByteArray Hex(std::initializer_list<const char*> parts) {
    QByteArray hex;
    for (const char* part : parts)
        hex += part;
    return QByteArray::fromHex(hex);
}

// Class tags: the first node and the first text box name their class; later ones refer to its number.
constexpr const char* kNodeClass = "ffff" "0000" "0b00" "434c61646465724e6f6465"; // "CLadderNode", number 1
constexpr const char* kNodeClassRef = "0180";
constexpr const char* kBoxClass = "ffff" "0000" "0800" "4354657874426f78"; // "CTextBox"

// The text-box stream of an operand: kind 1, the text, edit style 0x50000080, centred.
QByteArray Operand(const char* utf16Text) {
    return Hex({"01000000", "fffeff02", utf16Text, "80000050", "01000000"});
}

const char* const X0 = "58003000";
const char* const X1 = "58003100";
const char* const X2 = "58003200";
const char* const X3 = "58003300";
const char* const Y0 = "59003000";

// Rails: id, serial index, left list, right list, no operands.
QByteArray Rails(const char* leftRailRight, const char* rightRailLeft) {
    return Hex({"eb03", "feff0000", "0000", leftRailRight, "0000"}) +
           Hex({"ec03", "ffff0000", rightRailLeft, "0000", "0000"});
}

DiagramFixture EmptyRung() {
    return {"empty rung",
            Hex({"0100",                                                      // one node
                 kNodeClass, "e803", "00000000", "0100", "feff", "0100", "ffff", "0000"}) + // J0
                Rails("01000000", "01000000"),
            ""};
}

DiagramFixture MakeContactAndCoil() {
    return {"one contact and coil",
            Hex({"0500",
                 kNodeClass,    "e803", "00000000", "0100feff", "01000300", "0000", // J0: rail -> LD
                 kNodeClassRef, "e803", "01000000", "01000300", "01000400", "0000", // J1: LD -> OUT
                 kNodeClassRef, "e803", "02000000", "01000400", "0100ffff", "0000", // J2: OUT -> rail
                 kNodeClassRef, "0100", "03000000", "01000000", "01000100", "0100", kBoxClass}) + // LD, object 5
                Operand(X0) +                                                   // text box class 6, object 7
                Hex({kNodeClassRef, "0300", "04000000", "01000100", "01000200", "0100", "0680"}) + // OUT
                Operand(Y0) + Rails("01000000", "01000200"),
            "LD(X0) OUT(Y0)"};
}

// rail -> J0 -> LD X0 -> J1 -> LDI X1 -> J2 -> LD X2 -> J3 -> OUT Y0 -> J4 -> rail, in creation order.
DiagramFixture Series() {
    return {"series",
            Hex({"0900",
                 kNodeClass,    "e803", "00000000", "0100feff", "01000100", "0000", // J0
                 kNodeClassRef, "0100", "01000000", "01000000", "01000200", "0100", kBoxClass}) + // LD X0
                Operand(X0) +
                Hex({kNodeClassRef, "e803", "02000000", "01000100", "01000300", "0000",          // J1
                     kNodeClassRef, "0200", "03000000", "01000200", "01000400", "0100", "0480"}) + // LDI X1
                Operand(X1) +
                Hex({kNodeClassRef, "e803", "04000000", "01000300", "01000500", "0000",          // J2
                     kNodeClassRef, "0100", "05000000", "01000400", "01000600", "0100", "0480"}) + // LD X2
                Operand(X2) +
                Hex({kNodeClassRef, "e803", "06000000", "01000500", "01000700", "0000",          // J3
                     kNodeClassRef, "0300", "07000000", "01000600", "01000800", "0100", "0480"}) + // OUT Y0
                Operand(Y0) +
                Hex({kNodeClassRef, "e803", "08000000", "01000700", "0100ffff", "0000"}) + // J4
                Rails("01000000", "01000800"),
            "LD(X0) LDI(X1) LD(X2) OUT(Y0)"};
}

// Split S, paths A -> LD X0 -> A' and B -> LD X1 -> B', merge M, then OUT Y0 -> E -> rail.
// List: S0 A1 A'2 B3 B'4 M5 E6 X0 7 X1 8 OUT 9.
DiagramFixture TwoPaths() {
    return {"two-path parallel",
            Hex({"0a00",
                 kNodeClass,    "e803", "00000000", "0100feff", "020001000300", "0000", // S
                 kNodeClassRef, "e803", "01000000", "01000000", "01000700", "0000",     // A
                 kNodeClassRef, "e803", "02000000", "01000700", "01000500", "0000",     // A'
                 kNodeClassRef, "e803", "03000000", "01000000", "01000800", "0000",     // B
                 kNodeClassRef, "e803", "04000000", "01000800", "01000500", "0000",     // B'
                 kNodeClassRef, "e803", "05000000", "020002000400", "01000900", "0000", // M
                 kNodeClassRef, "e803", "06000000", "01000900", "0100ffff", "0000",     // E
                 kNodeClassRef, "0100", "07000000", "01000100", "01000200", "0100", kBoxClass}) + // X0: 9, box 10
                Operand(X0) +
                Hex({kNodeClassRef, "0100", "08000000", "01000300", "01000400", "0100", "0a80"}) + // X1
                Operand(X1) +
                Hex({kNodeClassRef, "0300", "09000000", "01000500", "01000600", "0100", "0a80"}) + // OUT
                Operand(Y0) + Rails("01000000", "01000600"),
            "[LD(X0)|LD(X1)] OUT(Y0)"};
}

// rail -> J0 -> LD X0 -> S, three paths A, B, C to M, then OUT Y0 -> E -> rail.
// List: J0 0, S1, A2, A'3, B4, B'5, C6, C'7, M8, E9, X0 10, X1 11, X2 12, X3 13, OUT 14.
DiagramFixture ThreePaths() {
    return {"three-path parallel",
            Hex({"0f00",
                 kNodeClass,    "e803", "00000000", "0100feff", "01000a00", "0000",           // J0
                 kNodeClassRef, "e803", "01000000", "01000a00", "0300020004000600", "0000", // S
                 kNodeClassRef, "e803", "02000000", "01000100", "01000b00", "0000",           // A
                 kNodeClassRef, "e803", "03000000", "01000b00", "01000800", "0000",           // A'
                 kNodeClassRef, "e803", "04000000", "01000100", "01000c00", "0000",           // B
                 kNodeClassRef, "e803", "05000000", "01000c00", "01000800", "0000",           // B'
                 kNodeClassRef, "e803", "06000000", "01000100", "01000d00", "0000",           // C
                 kNodeClassRef, "e803", "07000000", "01000d00", "01000800", "0000",           // C'
                 kNodeClassRef, "e803", "08000000", "0300030005000700", "01000e00", "0000", // M
                 kNodeClassRef, "e803", "09000000", "01000e00", "0100ffff", "0000",           // E
                 kNodeClassRef, "0100", "0a000000", "01000000", "01000100", "0100", kBoxClass}) + // X0: 12, box 13
                Operand(X0) +
                Hex({kNodeClassRef, "0100", "0b000000", "01000200", "01000300", "0100", "0d80"}) + // X1
                Operand(X1) +
                Hex({kNodeClassRef, "0100", "0c000000", "01000400", "01000500", "0100", "0d80"}) + // X2
                Operand(X2) +
                Hex({kNodeClassRef, "0200", "0d000000", "01000600", "01000700", "0100", "0d80"}) + // LDI X3
                Operand(X3) +
                Hex({kNodeClassRef, "0300", "0e000000", "01000800", "01000900", "0100", "0d80"}) + // OUT
                Operand(Y0) + Rails("01000000", "01000900"),
            "LD(X0) [LD(X1)|LD(X2)|LDI(X3)] OUT(Y0)"};
}

// Outer split S: path P1 -> LD X0 -> Q, an inner parallel from Q (I1 -> X1 -> I1', I2 -> X2 -> I2') to IM, then
// IM -> OM; path P2 -> LD X3 -> P2' -> OM; OM -> OUT Y0 -> E -> rail.
// List: S0 P1 1 Q2 I1 3 I1' 4 I2 5 I2' 6 IM7 P2 8 P2' 9 OM10 E11 X0 12 X1 13 X2 14 X3 15 OUT 16.
DiagramFixture Nested() {
    return {"nested parallels",
            Hex({"1100",
                 kNodeClass,    "e803", "00000000", "0100feff", "020001000800", "0000", // S
                 kNodeClassRef, "e803", "01000000", "01000000", "01000c00", "0000",     // P1
                 kNodeClassRef, "e803", "02000000", "01000c00", "020003000500", "0000", // Q
                 kNodeClassRef, "e803", "03000000", "01000200", "01000d00", "0000",     // I1
                 kNodeClassRef, "e803", "04000000", "01000d00", "01000700", "0000",     // I1'
                 kNodeClassRef, "e803", "05000000", "01000200", "01000e00", "0000",     // I2
                 kNodeClassRef, "e803", "06000000", "01000e00", "01000700", "0000",     // I2'
                 kNodeClassRef, "e803", "07000000", "020004000600", "01000a00", "0000", // IM
                 kNodeClassRef, "e803", "08000000", "01000000", "01000f00", "0000",     // P2
                 kNodeClassRef, "e803", "09000000", "01000f00", "01000a00", "0000",     // P2'
                 kNodeClassRef, "e803", "0a000000", "020007000900", "01001000", "0000", // OM
                 kNodeClassRef, "e803", "0b000000", "01001000", "0100ffff", "0000",     // E
                 kNodeClassRef, "0100", "0c000000", "01000100", "01000200", "0100", kBoxClass}) + // X0: 14, box 15
                Operand(X0) +
                Hex({kNodeClassRef, "0100", "0d000000", "01000300", "01000400", "0100", "0f80"}) + // X1
                Operand(X1) +
                Hex({kNodeClassRef, "0100", "0e000000", "01000500", "01000600", "0100", "0f80"}) + // X2
                Operand(X2) +
                Hex({kNodeClassRef, "0100", "0f000000", "01000800", "01000900", "0100", "0f80"}) + // X3
                Operand(X3) +
                Hex({kNodeClassRef, "0300", "10000000", "01000a00", "01000b00", "0100", "0f80"}) + // OUT
                Operand(Y0) + Rails("01000000", "01000b00"),
            "[LD(X0) [LD(X1)|LD(X2)]|LD(X3)] OUT(Y0)"};
}

} // namespace
// clang-format on

const std::vector<DiagramFixture>& DiagramFixtures::All() {
    static const std::vector<DiagramFixture> fixtures{EmptyRung(), MakeContactAndCoil(), Series(),
                                                      TwoPaths(),  ThreePaths(),         Nested()};
    return fixtures;
}

const DiagramFixture& DiagramFixtures::ContactAndCoil() {
    return All()[1];
}
