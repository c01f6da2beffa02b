#pragma once
#include <QString>
#include <cstdint>

class CAddrType;
class CModAddr;
class LadderHost;

// The PLC element an operand of a ladder element names, as the online monitor watches it.
struct WatchedElement {
    const CAddrType* type = nullptr; // null when the operand names no address of the project's model
    int32_t number = 0;

    // The operand text (an address, a symbol, or both) resolved through the host's symbols.
    static WatchedElement OfOperand(const LadderHost& host, const QString& operand);
    // Fills the request for the element read at `width` (1 bits; 16 or 32 registers); false when there is no
    // element or its type has no Modbus mapping for that width.
    bool MakeRequest(int32_t width, CModAddr& request) const;
};
