/*
 * Converts a PMW project file into IL text. Convert reads at most the largest reachable image and
 * also takes the file's length. Decode checks the header to choose a 4000- or 16000-byte program
 * area at offset 348. It then calls DecodeStep repeatedly; each step tries the long-form table
 * before the instruction table, and the first matching descriptor yields a line and its byte
 * length. Decoding stops at the area end or after an END line, and trailing NOP lines are trimmed.
 * Every failure reaches the caller as a CMyException.
 */
#include "pmwconv/CPmwConverter.h"

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/PmwOperandKind.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace Harnox {

namespace {

// The accepted PLC type codes; a code's place in this list is its type index.
constexpr std::array<uint8_t, 7> kPmwPlcTypes = {0, 1, 2, 4, 5, 6, 7};
// Byte offset of the PLC type code in the header.
constexpr int kTypeCodeOffset = 254;
// The largest image the decoder can reach: a large program area with the bytes after it. Nothing beyond it
// is read into memory, however long the file is.
constexpr qint64 kLargestImage =
    CPmwConverter::kAreaOffset + CPmwConverter::kLargeAreaSize + CPmwConverter::kTrailerSize;

// A single space marks "no line". DecodeStep returns it on failure, and MatchDescriptor compares
// each operand against it before appending.
const QByteArray kNoLine = " ";
const QByteArray kLineEnd = "\r\n";

// The first bytes of the file (up to kLargestImage) and the file's whole length.
QByteArray ReadImage(const QString& path, qint64& length) {
    QFile file;
    // Only the image is read, so any length will do.
    switch (RegularFile::Open(file, path, std::numeric_limits<qint64>::max())) {
    case RegularFile::Status::Opened:
        break;
    case RegularFile::Status::NotRegular:
        throw CMyException::FromFileError(path, QStringLiteral("not a regular file"));
    default:
        throw CMyException::FromFileError(path, QStringLiteral("cannot be opened"));
    }
    const qint64 size = file.size();
    QByteArray image = file.read(kLargestImage);
    // A read error throws even when part of the file was returned.
    if (file.error() != QFileDevice::NoError)
        throw CMyException::FromFileError(file);
    // If the read returned fewer bytes than kLargestImage, the whole file was read and its byte
    // count is the length. Otherwise the file size is used, never less than the bytes read.
    // Example: a 20000-byte file yields 16415 image bytes (348 + 16000 + 67) and a length of
    // 20000.
    length = image.size() < kLargestImage ? image.size() : std::max(size, qint64(image.size()));
    return image;
}

// The message gives the 1-based number of the failing instruction and the last line that decoded,
// with its CR LF and other trailing whitespace removed. If the first instruction fails, the
// initial " " trims to nothing.
QByteArray UnrecognisedInstruction(int counter, const QByteArray& lastGoodLine) {
    QByteArray message = TextCodec::ToAnsi(QStringLiteral("数据格式错误(指令无法识别或指令暂不支持) \r\n 第"));
    message += QByteArray::number(counter);
    message += TextCodec::ToAnsi(QStringLiteral("条指令,最后一条正确指令为"));
    QByteArray last = lastGoodLine;
    while (!last.isEmpty() && std::isspace(static_cast<unsigned char>(last.back())))
        last.chop(1);
    return message + last;
}

} // namespace

CPmwConverter::CPmwConverter() {
    BuildInstructionTables();
}

bool CPmwConverter::Convert(const QString& path) {
    qint64 length = 0;
    const QByteArray image = ReadImage(path, length);
    try {
        m_ilText = Decode(image, length);
    } catch (const CMyException&) {
        throw;
    } catch (const std::exception& error) {
        throw CMyException(QByteArray(error.what()));
    }
    return true;
}

QByteArray CPmwConverter::Decode(const QByteArray& image, qint64 length) const {
    const auto* data = reinterpret_cast<const uint8_t*>(image.constData());
    int areaSize = 0;
    // When the file is shorter than kLargestImage, length equals the image size. Passing this
    // check therefore also means the image holds the chosen area and its trailer.
    CheckFileHeader(data, length, areaSize);
    const uint8_t* area = data + kAreaOffset;
    int position = 0;
    // The 1-based instruction number used in the error message.
    int counter = 1;
    QByteArray lastGoodLine = kNoLine;
    QByteArray text;
    while (position < areaSize) {
        const QByteArray line = DecodeStep(area, areaSize, position);
        if (line == kNoLine)
            throw CMyException(UnrecognisedInstruction(counter, lastGoodLine));
        lastGoodLine = line;
        text += line;
        ++counter;
        // The END line is kept in the text; any bytes after it are ignored.
        if (line.startsWith("END"))
            break;
    }
    TrimTrailingNops(text);
    return text;
}

int CPmwConverter::CheckFileHeader(const uint8_t* data, qint64 length, int& areaSize) {
    // The type code at byte 254 must lie inside the file.
    if (length < kTypeCodeOffset + 1)
        throw CMyException::FromText(QStringLiteral("数据格式错误"));
    const auto* found = std::find(kPmwPlcTypes.begin(), kPmwPlcTypes.end(), data[kTypeCodeOffset]);
    if (found == kPmwPlcTypes.end())
        throw CMyException::FromText(QStringLiteral("数据格式错误(PLC类型)"));
    // The type index is the code's place in kPmwPlcTypes: code 5 is index 4, and code 7 is index
    // 6.
    const int typeIndex = int(found - kPmwPlcTypes.begin());
    // Indexes 4 and 6 get the 16000-byte area only if the file holds at least 16415 bytes.
    // Otherwise they, like every other type, take the 4000-byte area, which needs 4415 bytes.
    if ((typeIndex == 4 || typeIndex == 6) && length >= kAreaOffset + kLargeAreaSize + kTrailerSize)
        areaSize = kLargeAreaSize;
    else if (length >= kAreaOffset + kSmallAreaSize + kTrailerSize)
        areaSize = kSmallAreaSize;
    else
        throw CMyException::FromText(QStringLiteral("数据格式错误(文件大小)"));
    return typeIndex;
}

QByteArray CPmwConverter::DecodeStep(const uint8_t* area, int areaSize, int& position) const {
    // At or past the area end, " " is returned and position is left unchanged.
    if (position >= areaSize)
        return kNoLine;
    const uint8_t* p = area + position;
    int length = 0;
    QByteArray line;
    // The long-form table is tried first, so its rows win over instruction-table rows that match
    // the same bytes.
    if (!MatchLongFormTable(p, length, line) && !MatchInstructionTable(p, length, line))
        return kNoLine;
    // Position advances only when a descriptor matched.
    position += length;
    return line + kLineEnd;
}

bool CPmwConverter::MatchLongFormTable(const uint8_t* p, int& length, QByteArray& line) const {
    return MatchTable(m_longFormTable, p, length, line);
}

bool CPmwConverter::MatchInstructionTable(const uint8_t* p, int& length, QByteArray& line) const {
    return MatchTable(m_instructionTable, p, length, line);
}

bool CPmwConverter::MatchTable(const std::vector<CPmwInstDesc>& table, const uint8_t* p, int& length,
                               QByteArray& line) {
    // The first matching descriptor wins, so table order decides between overlapping rows.
    for (const CPmwInstDesc& descriptor : table) {
        if (MatchDescriptor(descriptor, p, length, line))
            return true;
    }
    return false;
}

bool CPmwConverter::MatchDescriptor(const CPmwInstDesc& descriptor, const uint8_t* p, int& length, QByteArray& line) {
    if (!descriptor.MatchesWord(p))
        return false;
    const int kind = descriptor.OperandKind();
    const int count = descriptor.OperandCount();
    // The operand width in bytes follows from the kind: device words take 2, 32-bit values 8, and
    // every other kind 4. The opcode word itself takes 2.
    const int width = kind == PmwKindDeviceWord ? 2 : kind == PmwKindValue32 ? 8 : 4;
    const QByteArray& mnemonic = descriptor.Mnemonic();
    line = mnemonic;
    for (int i = 0; i < count; ++i) {
        QByteArray operand;
        // For an address-in-word kind, the first operand lies inside the opcode word, and later
        // ones are 16-bit values at 4 bytes each after it. For text, the 16 text bytes start at p
        // + 2, and later values follow from p + 18.
        if (kind == PmwKindAddressInWord)
            operand = i == 0 ? FormatOperand(kind, p) : FormatOperand(PmwKindValue16, p + 2 + 4 * (i - 1));
        else if (kind == PmwKindText)
            operand = i == 0 ? FormatOperand(kind, p + 2) : FormatOperand(PmwKindValue16, p + 18 + 4 * (i - 1));
        else
            operand = FormatOperand(kind, p + 2 + width * i);
        // The nesting level of MC and MCR is stored as an S device.
        if (i == 0 && (mnemonic == "MC" || mnemonic == "MCR"))
            operand.replace('S', 'N');
        if (operand != kNoLine)
            line += ' ' + operand;
        // IPCMD is a pointer label (S: subroutine P, M: interrupt I); OUT of a timer or counter is its coil.
        if (mnemonic == "IPCMD") {
            line.replace("IPCMD M", "I");
            line.replace("IPCMD S", "P");
        } else if (mnemonic == "OUT") {
            line.replace("OUT T", "TMR T");
            line.replace("OUT C", "CNT C");
        }
    }
    // Instruction lengths worked through: OUT with 2 address-in-word operands takes 2 + 4 = 6
    // bytes. NOP, with none, takes 2 + 4 × 0 = 2. MOV takes 2 + 4 × 2 = 10, and DMOV takes 2 + 8 ×
    // 2 = 18.
    if (kind == PmwKindAddressInWord && count >= 1)
        length = 2 + 4 * (count - 1);
    else if (kind == PmwKindText)
        length = 18 + 4 * (count - 1);
    else
        length = 2 + width * count;
    return true;
}

// Walks back over the CR LF-terminated lines. At the last line that does not end in "NOP", it
// truncates at that line's CR LF, dropping the terminator and every NOP line after it. Example:
// "LD X000\r\nNOP\r\n" finds CR LF at 12 with "NOP" before it, then CR LF at 7 with "000" before
// it, and becomes "LD X000". If every line is a NOP, the text is cleared.
void CPmwConverter::TrimTrailingNops(QByteArray& text) {
    for (qsizetype end = text.size(); end >= 2;) {
        const qsizetype cr = text.lastIndexOf(kLineEnd, end - 2);
        if (cr < 0)
            break;
        if (cr < 3 || text.mid(cr - 3, 3) != "NOP") {
            text.truncate(cr);
            return;
        }
        end = cr;
    }
    text.clear();
}

} // namespace Harnox
