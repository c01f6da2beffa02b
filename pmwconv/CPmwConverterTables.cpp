// The two descriptor tables of the PMW decoder, in matching order.
#include "pmwconv/CPmwConverter.h"
#include "pmwconv/PmwOperandKind.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

namespace Harnox {

namespace {

// Each set flag adds one descriptor after the family's base form; kOnly16 adds none.
enum FormFlags : unsigned {
    kOnly16 = 0,
    kPulse = 1,       // W + 0x1000, name + "P"
    kDouble = 2,      // W + 1, "D" + name
    kDoublePulse = 4, // W + 0x1001, "D" + name + "P"
};

// One descriptor as written. Append splits its 16-bit word into a low byte and a high byte.
struct Row {
    const char* mnemonic;
    int operandCount;
    uint16_t word;
    int matchMode;
    int operandKind;
};

// A base word plus the forms AppendFamily derives from it.
struct Family {
    uint16_t word;
    const char* mnemonic;
    int operandCount;
    unsigned forms;
};

// Searched before the instruction table. The two PmwMatchByte1 OUT rows have high bytes 0x0E and
// 0x06, which AddressInWord reads as groups C and T. They take a coil and a following 16-bit
// value, are 6 bytes long, and print as "CNT C…" or "TMR T…".
constexpr Row kLongFormRows[] = {
    {"AND", 1, 0x01C4, PmwMatchWord, PmwKindDeviceWord},     {"ANDI", 1, 0x01C5, PmwMatchWord, PmwKindDeviceWord},
    {"LD", 1, 0x01C2, PmwMatchWord, PmwKindDeviceWord},      {"LDI", 1, 0x01C3, PmwMatchWord, PmwKindDeviceWord},
    {"OR", 1, 0x01C6, PmwMatchWord, PmwKindDeviceWord},      {"ORI", 1, 0x01C7, PmwMatchWord, PmwKindDeviceWord},
    {"OUT", 1, 0x0002, PmwMatchWord, PmwKindDeviceWord},     {"OUT", 1, 0x0005, PmwMatchWord, PmwKindDeviceWord},
    {"OUT", 2, 0x0E00, PmwMatchByte1, PmwKindAddressInWord}, {"OUT", 2, 0x0600, PmwMatchByte1, PmwKindAddressInWord},
    {"RST", 1, 0x000C, PmwMatchWord, PmwKindDeviceWord},     {"RST", 1, 0x0004, PmwMatchWord, PmwKindDeviceWord},
    {"RST", 1, 0x0007, PmwMatchWord, PmwKindDeviceWord},     {"RST", 1, 0x000D, PmwMatchWord, PmwKindValue16},
    {"SET", 1, 0x0003, PmwMatchWord, PmwKindDeviceWord},     {"SET", 1, 0x0006, PmwMatchWord, PmwKindDeviceWord},
    {"PLS", 1, 0x0008, PmwMatchWord, PmwKindDeviceWord},     {"PLF", 1, 0x0009, PmwMatchWord, PmwKindDeviceWord},
};

// Zero-operand rows decode to 2 bytes. For the PmwMatchHighNibble rows, the low 12 bits of the
// word are the address that AddressInWord decodes. Example: 0x2505 is LD with group 5, giving "LD
// Y005". MC's first operand is shown with S turned into N.
constexpr Row kBasicRows[] = {
    {"NOP", 0, 0xFFFF, PmwMatchWord, PmwKindAddressInWord},
    {"END", 0, 0x000F, PmwMatchWord, PmwKindAddressInWord},
    {"MPS", 0, 0xFFFA, PmwMatchWord, PmwKindAddressInWord},
    {"MRD", 0, 0xFFFB, PmwMatchWord, PmwKindAddressInWord},
    {"MPP", 0, 0xFFFC, PmwMatchWord, PmwKindAddressInWord},
    {"INV", 0, 0xFFFD, PmwMatchWord, PmwKindAddressInWord},
    {"ANB", 0, 0xFFF8, PmwMatchWord, PmwKindAddressInWord},
    {"ORB", 0, 0xFFF9, PmwMatchWord, PmwKindAddressInWord},
    {"LD", 1, 0x2000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"LDI", 1, 0x3000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"AND", 1, 0x4000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"ANI", 1, 0x5000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"OR", 1, 0x6000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"ORI", 1, 0x7000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"OUT", 1, 0xC000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"SET", 1, 0xD000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"RST", 1, 0xE000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"LDP", 1, 0x01CA, PmwMatchWord, PmwKindDeviceWord},
    {"LDF", 1, 0x01CB, PmwMatchWord, PmwKindDeviceWord},
    {"ANDP", 1, 0x01CC, PmwMatchWord, PmwKindDeviceWord},
    {"ANDF", 1, 0x01CD, PmwMatchWord, PmwKindDeviceWord},
    {"MC", 2, 0x000A, PmwMatchWord, PmwKindDeviceWord},
    {"MCR", 1, 0x000B, PmwMatchWord, PmwKindDeviceWord},
};

// The applied instructions by their 16-bit word, ascending.
constexpr Family kAppliedFamilies[] = {
    {0x0010, "CJ", 1, kPulse},
    {0x0012, "CALL", 1, kPulse},
    {0x0014, "SRET", 0, kOnly16},
    {0x0016, "IRET", 0, kOnly16},
    {0x0018, "EI", 0, kOnly16},
    {0x001A, "DI", 0, kOnly16},
    {0x001C, "FEND", 0, kOnly16},
    {0x001E, "WDT", 0, kPulse},
    {0x0020, "FOR", 1, kOnly16},
    {0x0022, "NEXT", 0, kOnly16},
    {0x0024, "CMP", 3, kPulse | kDouble | kDoublePulse},
    {0x0026, "ZCP", 4, kPulse | kDouble | kDoublePulse},
    {0x0028, "MOV", 2, kPulse | kDouble | kDoublePulse},
    {0x002A, "SMOV", 5, kPulse},
    {0x002C, "CML", 2, kPulse | kDouble | kDoublePulse},
    {0x002E, "BMOV", 3, kPulse},
    {0x0030, "FMOV", 3, kPulse | kDouble | kDoublePulse},
    {0x0032, "XCH", 2, kPulse | kDouble | kDoublePulse},
    {0x0034, "BCD", 2, kPulse | kDouble | kDoublePulse},
    {0x0036, "BIN", 2, kPulse | kDouble | kDoublePulse},
    {0x0038, "ADD", 3, kPulse | kDouble | kDoublePulse},
    {0x003A, "SUB", 3, kPulse | kDouble | kDoublePulse},
    {0x003C, "MUL", 3, kPulse | kDouble | kDoublePulse},
    {0x003E, "DIV", 3, kPulse | kDouble | kDoublePulse},
    {0x0040, "INC", 1, kPulse | kDouble | kDoublePulse},
    {0x0042, "DEC", 1, kPulse | kDouble | kDoublePulse},
    {0x0044, "WAND", 3, kPulse | kDouble | kDoublePulse},
    {0x0046, "WOR", 3, kPulse | kDouble | kDoublePulse},
    {0x0048, "WXOR", 3, kPulse | kDouble | kDoublePulse},
    {0x004A, "NEG", 1, kPulse | kDouble | kDoublePulse},
    {0x004C, "ROR", 2, kPulse | kDouble | kDoublePulse},
    {0x004E, "ROL", 2, kPulse | kDouble | kDoublePulse},
    {0x0050, "RCR", 2, kPulse | kDouble | kDoublePulse},
    {0x0052, "RCL", 2, kPulse | kDouble | kDoublePulse},
    {0x0054, "SFTR", 4, kPulse},
    {0x0056, "SFTL", 4, kPulse},
    {0x0058, "WSFR", 4, kPulse},
    {0x005A, "WSFL", 4, kPulse},
    {0x005C, "SFWR", 3, kPulse},
    {0x005E, "SFRD", 3, kPulse},
    {0x0060, "ZRST", 2, kPulse},
    {0x0062, "DECO", 3, kPulse},
    {0x0064, "ENCO", 3, kPulse},
    {0x0066, "SUM", 2, kPulse | kDouble | kDoublePulse},
    {0x0068, "BON", 3, kPulse | kDouble | kDoublePulse},
    {0x006A, "MEAN", 3, kPulse | kDouble | kDoublePulse},
    {0x006C, "ANS", 3, kOnly16},
    {0x006E, "ANR", 0, kPulse},
    {0x0070, "SQR", 2, kPulse | kDouble | kDoublePulse},
    {0x0072, "FLT", 2, kPulse | kDouble | kDoublePulse},
    {0x0074, "BEF", 2, kPulse},
    {0x0076, "BEFF", 1, kPulse},
    {0x0078, "MTR", 4, kOnly16},
    {0x007A, "HSCS", 3, kDouble},
    {0x007C, "HSCR", 3, kDouble},
    {0x007E, "HSZ", 4, kDouble},
    {0x0080, "SPD", 3, kOnly16},
    {0x0082, "PLSY", 3, kDouble},
    {0x0084, "PWM", 3, kOnly16},
    {0x0086, "PLSR", 4, kDouble},
    {0x0088, "IST", 3, kOnly16},
    {0x008A, "SER", 4, kPulse | kDouble | kDoublePulse},
    {0x008C, "ABSD", 4, kDouble},
    {0x008E, "INCD", 4, kOnly16},
    {0x0090, "TTMR", 2, kOnly16},
    {0x0092, "STMR", 3, kOnly16},
    {0x0094, "ALT", 1, kPulse},
    {0x0096, "RAMP", 4, kOnly16},
    {0x0098, "ROTC", 4, kOnly16},
    {0x009A, "SORT", 5, kOnly16},
    {0x009C, "TKY", 3, kDouble},
    {0x009E, "HKY", 4, kDouble},
    {0x00A0, "DSW", 4, kOnly16},
    {0x00A2, "SEGD", 2, kPulse},
    {0x00A4, "SEGL", 3, kOnly16},
    {0x00A6, "ARWS", 4, kOnly16},
    {0x00A8, "ASC", 2, kOnly16},
    {0x00AA, "PR", 2, kOnly16},
    {0x00AC, "FROM", 4, kPulse | kDouble | kDoublePulse},
    {0x00AE, "TO", 4, kPulse | kDouble | kDoublePulse},
    {0x00B0, "RS", 4, kOnly16},
    {0x00B2, "PRUN", 2, kPulse | kDouble | kDoublePulse},
    {0x00B4, "ASCI", 3, kPulse},
    {0x00B6, "HEX", 3, kPulse},
    {0x00B8, "CCD", 3, kPulse},
    {0x00BA, "VRRD", 2, kPulse},
    {0x00BC, "VRSC", 2, kPulse},
    {0x00C0, "PID", 4, kOnly16},
    {0x00C2, "OPT", 4, kOnly16},
    {0x00C4, "MNET", 2, kPulse},
    {0x00C6, "ANRD", 4, kPulse},
    {0x00C8, "ANWR", 4, kPulse},
    {0x00CA, "RMST", 4, kOnly16},
    {0x00CC, "RMWR", 3, kPulse | kDouble | kDoublePulse},
    {0x00CE, "RMRD", 3, kPulse | kDouble | kDoublePulse},
    {0x00D0, "RMMN", 3, kPulse},
    {0x00D2, "BLK", 3, kPulse},
    {0x00D4, "MCDE", 3, kPulse},
    {0x00EC, "ECMP", 3, kPulse | kDouble | kDoublePulse},
    {0x00EE, "EZCP", 4, kPulse | kDouble | kDoublePulse},
    {0x00FC, "EBCD", 2, kPulse | kDouble | kDoublePulse},
    {0x00FE, "EBIN", 2, kPulse | kDouble | kDoublePulse},
    {0x0100, "EADD", 3, kPulse | kDouble | kDoublePulse},
    {0x0102, "ESUB", 3, kPulse | kDouble | kDoublePulse},
    {0x0104, "EMUL", 3, kPulse | kDouble | kDoublePulse},
    {0x0106, "EDIV", 3, kPulse | kDouble | kDoublePulse},
    {0x010E, "ESQR", 2, kPulse | kDouble | kDoublePulse},
    {0x0112, "INT", 2, kPulse | kDouble | kDoublePulse},
    {0x0114, "SIN", 2, kPulse | kDouble | kDoublePulse},
    {0x0116, "COS", 2, kPulse | kDouble | kDoublePulse},
    {0x0118, "TAN", 2, kPulse | kDouble | kDoublePulse},
    {0x0136, "SWAP", 1, kPulse | kDouble | kDoublePulse},
    {0x0146, "ABS", 3, kDouble},
    {0x0148, "ZRN", 4, kDouble},
    {0x014A, "PLSY", 3, kDouble},
    {0x014C, "DRVI", 4, kDouble},
    {0x014E, "DRVA", 4, kDouble},
    {0x0150, "TCMP", 5, kPulse},
    {0x0152, "TZCP", 4, kPulse},
    {0x0154, "TADD", 3, kPulse},
    {0x0156, "TSUB", 3, kPulse},
    {0x015C, "TRD", 1, kPulse},
    {0x015E, "TWR", 1, kPulse},
    {0x0162, "HOUR", 3, kPulse},
    {0x0164, "GRY", 2, kPulse | kDouble | kDoublePulse},
    {0x0166, "GBIN", 2, kPulse | kDouble | kDoublePulse},
    {0x0170, "RD3A", 3, kPulse},
    {0x0172, "WR3A", 3, kPulse},
    {0x01D0, "LD=", 2, kDouble},
    {0x01D2, "LD>", 2, kDouble},
    {0x01D4, "LD<", 2, kDouble},
    {0x01D8, "LD<>", 2, kDouble},
    {0x01DA, "LD<=", 2, kDouble},
    {0x01DC, "LD>=", 2, kDouble},
    {0x01E0, "AND=", 2, kDouble},
    {0x01E2, "AND>", 2, kDouble},
    {0x01E4, "AND<", 2, kDouble},
    {0x01E8, "AND<>", 2, kDouble},
    {0x01EA, "AND<=", 2, kDouble},
    {0x01EC, "AND>=", 2, kDouble},
    {0x01F0, "OR=", 2, kDouble},
    {0x01F2, "OR>", 2, kDouble},
    {0x01F4, "OR<", 2, kDouble},
    {0x01F8, "OR<>", 2, kDouble},
    {0x01FA, "OR<=", 2, kDouble},
    {0x01FC, "OR>=", 2, kDouble},
};

constexpr Row kClosingRows[] = {
    {"RET", 0, 0xF7FF, PmwMatchWord, PmwKindAddressInWord},
    {"STL", 1, 0xF000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"IPCMD", 1, 0xB000, PmwMatchHighNibble, PmwKindAddressInWord},
    {"ORP", 1, 0x01CE, PmwMatchWord, PmwKindDeviceWord},
    {"ORF", 1, 0x01CF, PmwMatchWord, PmwKindDeviceWord},
};

// The low byte is stored first, matching how the decoder reads p[0] as the low byte and p[1] as
// the high byte. Each descriptor is created in place, then filled by Set.
void Append(std::vector<CPmwInstDesc>& table, const char* mnemonic, int operandCount, uint16_t word, int matchMode,
            int operandKind) {
    CPmwInstDesc& descriptor = table.emplace_back();
    descriptor.Set(mnemonic, operandCount, uint8_t(word & 0xFF), uint8_t(word >> 8), matchMode, operandKind);
}

// Rows are appended in array order, which becomes their matching order.
template <size_t N> void AppendRows(std::vector<CPmwInstDesc>& table, const Row (&rows)[N]) {
    for (const Row& row : rows)
        Append(table, row.mnemonic, row.operandCount, row.word, row.matchMode, row.operandKind);
}

// The 32-bit name: "D" in front, or after LD, AND or OR for the comparison contacts ("LDD=", "ANDD<>").
QByteArray DoubleName(const QByteArray& name) {
    // Examples: "MOV" becomes "DMOV", "LD=" becomes "LDD=", and "AND<>" becomes "ANDD<>", because
    // the split is at the first '=', '<' or '>'.
    const auto comparison =
        std::find_if(name.begin(), name.end(), [](char c) { return c == '=' || c == '<' || c == '>'; });
    if (comparison == name.end())
        return "D" + name;
    const qsizetype at = comparison - name.begin();
    return name.left(at) + "D" + name.mid(at);
}

void AppendFamily(std::vector<CPmwInstDesc>& table, const Family& family) {
    const QByteArray name = family.mnemonic;
    // Only the base form of ASC takes a text operand: 16 bytes from p + 2 followed by 4-byte
    // values. With 2 operands that is 18 + 4 = 22 bytes. ASC is kOnly16, so no derived form
    // carries text.
    const int kind16 = name == "ASC" ? PmwKindText : PmwKindValue16;
    const auto add = [&](const QByteArray& mnemonic, uint16_t word, int kind) {
        Append(table, mnemonic.constData(), family.operandCount, word, PmwMatchWord, kind);
    };
    add(name, family.word, kind16);
    if (family.forms & kPulse)
        add(name + "P", family.word + 0x1000, PmwKindValue16);
    if (family.forms & kDouble)
        add(DoubleName(name), family.word + 1, PmwKindValue32);
    if (family.forms & kDoublePulse)
        add(DoubleName(name) + "P", family.word + 0x1001, PmwKindValue32);
}

} // namespace

// The long-form table holds only its own rows. The instruction table gets the basic rows, then
// each family in list order, then the closing rows; this order is the order the decoder searches.
void CPmwConverter::BuildInstructionTables() {
    AppendRows(m_longFormTable, kLongFormRows);
    AppendRows(m_instructionTable, kBasicRows);
    for (const Family& family : kAppliedFamilies)
        AppendFamily(m_instructionTable, family);
    AppendRows(m_instructionTable, kClosingRows);
}

} // namespace Harnox
