#pragma once
#include <QByteArray>

#include <cstdint>

namespace Harnox {

// How a descriptor compares an opcode word with its own two bytes.
enum PmwMatchMode : int {
    PmwMatchHighNibble = 1, // the high nibble of byte 1; the rest of the word is a device address
    PmwMatchByte1 = 2,      // byte 1; byte 0 is a device number
    PmwMatchWord = 4,       // both bytes
};

// One row of the decoder's tables: the opcode word it recognises, its mnemonic and its operand layout.
class CPmwInstDesc {
public:
    virtual ~CPmwInstDesc() = default;

    void Set(const char* mnemonic, int operandCount, uint8_t byte0, uint8_t byte1, int matchMode, int operandKind);
    // True when the opcode word at p (byte 0 first) is this row's by its match mode.
    bool MatchesWord(const uint8_t* p) const;

    const QByteArray& Mnemonic() const { return m_mnemonic; }
    int OperandCount() const { return m_operandCount; }
    uint8_t Byte0() const { return m_byte0; }
    uint8_t Byte1() const { return m_byte1; }
    int MatchMode() const { return m_matchMode; }
    int OperandKind() const { return m_operandKind; }

private:
    QByteArray m_mnemonic;
    int m_operandCount = 0;
    uint8_t m_byte0 = 0;
    uint8_t m_byte1 = 0;
    int m_matchMode = PmwMatchWord;
    int m_operandKind = 0;
};

} // namespace Harnox
