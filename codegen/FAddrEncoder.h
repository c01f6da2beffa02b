#pragma once
#include "codegen/TextHash.h"

#include <QString>
#include <QStringView>
#include <cstdint>

class CAddrType;
class CAddrTypeTable;
class CInstType;
class CParaType;

// Turns operand texts into C for the run-time library through the model's address types: bit elements into
// lvalues built from their BitBandVal or BitVal template, operands of run-time calls into the assignments of
// one FAddr descriptor.
//
// The addr word of a descriptor: bits 31-29 the operand class (1 immediate, 2 immediate with index register,
// 3 element, 4 element with index register, 5 "Kn" bit group, 6 bit group with index register), bits 28-26
// n - 1 of "Kn", bits 25-23 the bit number of an element of a bit type, bits 22-19 the index register (Z0-Z7
// as 0-7, V0-V7 as 8-15), bits 18-0 the element's ByteAddr expression or the low 16 bits of an immediate. The
// data word holds 32-bit and float immediates.
//
// The catalogs must not change while an encoder lives: it keeps the lvalues it made. One thread uses it.
class FAddrEncoder {
public:
    explicit FAddrEncoder(const CAddrTypeTable& addrTypes);

    // The C lvalue of a bit element; empty when the text is no address or its type has no bit template.
    QString OperandLvalue(QStringView address) const;

    // The assignments of the descriptor `slot` (such as "fa[0]") for an operand of the parameter type; empty
    // when the operand cannot be encoded. Only a float constant needs no parameter type.
    QString EncodeOperand(const CParaType* para, QStringView operand, QStringView slot) const;
    // The same for parameter `index` of the instruction type (none past its last parameter).
    QString EncodeOperand(const CInstType& type, int index, QStringView operand, QStringView slot) const;

    // The ByteAddr expression of an address: for a bit type of the element's byte, with the bit number, else of
    // the element itself with the bit number -1. False, outputs untouched, when the text is no address.
    bool AddrByteExpression(QStringView address, QString& expression, int& bit) const;
    // The ByteAddr expression of the element itself, whatever the width (the subroutine table of USER_INIT).
    bool AddrValueExpression(QStringView address, QString& expression) const;
    // The element number of an address, -1 when no address type takes the text.
    int AddrElementNumber(QStringView address) const;
    // The register number of an index register: Z0-Z7 give 0-7, V0-V7 give 8-15, anything else -1.
    int IndexRegisterNumber(QStringView index) const;

private:
    struct Element {
        const CAddrType* type; // null: no address
        int32_t number;        // -1 without a type
    };
    Element FindElement(QStringView address) const;

    const CAddrTypeTable& m_addrTypes;
    mutable TextMap<QString> m_lvalues; // by address text, as asked
};
