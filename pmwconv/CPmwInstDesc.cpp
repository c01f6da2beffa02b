/*
 * Holds one decoder table row, filled by Set, and tests an opcode word against it. The match mode
 * decides how much of the word counts; any mode other than the three shown never matches.
 */
#include "pmwconv/CPmwInstDesc.h"

namespace Harnox {

void CPmwInstDesc::Set(const char* mnemonic, int operandCount, uint8_t byte0, uint8_t byte1, int matchMode,
                       int operandKind) {
    m_mnemonic = mnemonic;
    m_operandCount = operandCount;
    m_byte0 = byte0;
    m_byte1 = byte1;
    m_matchMode = matchMode;
    m_operandKind = operandKind;
}

bool CPmwInstDesc::MatchesWord(const uint8_t* p) const {
    switch (m_matchMode) {
    case PmwMatchHighNibble:
        // For example, m_byte1 0x3A matches any word whose byte 1 lies in 0x30–0x3F. Byte 0 is
        // ignored.
        return (p[1] & 0xF0) == (m_byte1 & 0xF0);
    case PmwMatchByte1:
        return p[1] == m_byte1;
    case PmwMatchWord:
        return p[0] == m_byte0 && p[1] == m_byte1;
    default:
        return false;
    }
}

} // namespace Harnox
