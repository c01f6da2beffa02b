#pragma once
#include "pmwconv/CPmwInstDesc.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace Harnox {

// Decodes the program area of a PMW project file into IL text (8-bit, lines separated by CR LF), one line
// per instruction, through two tables of descriptors. One converter serves one conversion; every error is
// thrown as a CMyException.
class CPmwConverter {
public:
    // Where the program area begins in the file, and the bytes that always follow it.
    static constexpr int kAreaOffset = 348;
    static constexpr int kTrailerSize = 67;
    static constexpr int kSmallAreaSize = 4000;
    static constexpr int kLargeAreaSize = 16000;

    CPmwConverter();
    virtual ~CPmwConverter() = default;

    // Reads the file and keeps its IL text; true on success.
    bool Convert(const QString& path);
    const QByteArray& GetIlText() const { return m_ilText; }

    // Sets the area size and returns the type index 0 to 6.
    static int CheckFileHeader(const uint8_t* data, qint64 length, int& areaSize);
    // One line with CR LF, the position moved past the instruction; " " at the end of the area or for an
    // unknown word.
    QByteArray DecodeStep(const uint8_t* area, int areaSize, int& position) const;
    bool MatchLongFormTable(const uint8_t* p, int& length, QByteArray& line) const;
    bool MatchInstructionTable(const uint8_t* p, int& length, QByteArray& line) const;
    static bool MatchDescriptor(const CPmwInstDesc& descriptor, const uint8_t* p, int& length, QByteArray& line);
    static void TrimTrailingNops(QByteArray& text);

    static QByteArray FormatOperand(int kind, const uint8_t* p);
    static QByteArray FormatNumber(int32_t value, int radix, int width = 0, char pad = '0');
    static QByteArray HexDump(const uint8_t* bytes, int count);
    static QByteArray RenameIndexRegister(const QByteArray& text);

    const std::vector<CPmwInstDesc>& PmwLongFormTable() const { return m_longFormTable; }
    const std::vector<CPmwInstDesc>& PmwInstructionTable() const { return m_instructionTable; }

private:
    void BuildInstructionTables();
    QByteArray Decode(const QByteArray& image, qint64 length) const;
    static bool MatchTable(const std::vector<CPmwInstDesc>& table, const uint8_t* p, int& length, QByteArray& line);

    std::vector<CPmwInstDesc> m_longFormTable;
    std::vector<CPmwInstDesc> m_instructionTable;
    QByteArray m_ilText;
};

} // namespace Harnox
