/*
 * Turns an operand text into the C statements that fill one operand descriptor slot, and builds
 * the catalog expressions for an address. The address table's ClassifyOperand sorts the operand
 * into constants, addresses and bit groups, each plain or indexed. Constants go into the data word
 * or the low bits of the addr word. Addresses go into an addr word plus a byte address expression
 * built from the address type's template. The addr word carries the class in its top three bits,
 * then the group size from bit 26, the bit number from bit 23 and the index register from bit 19.
 */
#include "codegen/FAddrEncoder.h"

#include "codegen/CodeTemplate.h"
#include "platform/Crt32.h"
#include "project/CAddrTypeTable.h"
#include "project/CInstType.h"

#include <cstring>

namespace {

constexpr uint32_t ClassImmediate = 0x20000000;
constexpr uint32_t ClassIndexedImmediate = 0x40000000;
constexpr uint32_t ClassElement = 0x60000000;
constexpr uint32_t ClassIndexedElement = 0x80000000;
constexpr uint32_t ClassBitGroup = 0xA0000000;
constexpr uint32_t ClassIndexedBitGroup = 0xC0000000;
constexpr int GroupShift = 26;
constexpr int BitShift = 23;
constexpr int RegisterShift = 19;

// For example, slot "p0", class 0x20000000 and data 100 give "p0.addr=0x20000000;p0.data=0x64;".
QString DataForm(QStringView slot, uint32_t classWord, uint32_t data) {
    return FillTemplate(QLatin1StringView("%s.addr=0x%x;%s.data=0x%x;\r\n"),
                        {slot, HexText(classWord), slot, HexText(data)});
}

QString ElementForm(QStringView slot, uint32_t classWord, QStringView expression) {
    return FillTemplate(QLatin1StringView("%s.addr=0x%x+%s;\r\n"), {slot, HexText(classWord), expression});
}

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// An integer immediate as the parameter reads it: a float, a 32-bit value in the data word, or the low 16 bits.
QString ImmediateForm(QStringView slot, uint32_t classWord, uint32_t value, const CParaType& para) {
    if (para.DataType == DataFormatFloat)
        return DataForm(slot, classWord, FloatBits(static_cast<float>(static_cast<int32_t>(value))));
    if (para.DataWidth == 32)
        return DataForm(slot, classWord, value);
    // A 16-bit immediate is carried in the addr word: hex 12345 for a non-float 16-bit parameter
    // with class 0x20000000 gives "addr=0x20000000+0x2345".
    return FillTemplate(QLatin1StringView("%s.addr=0x%x+0x%x;\r\n"),
                        {slot, HexText(classWord), HexText(value & 0xFFFF)});
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    // Setting bit 5 lower-cases ASCII letters, so "A" and "a" both give 10; anything else returns
    // 99, which is above every base used.
    c |= 0x20;
    return c >= u'a' && c <= u'z' ? c - u'a' + 10 : 99;
}

// Whether the number the run-time parse reads at the start of the text needs no clamping: a signed 32-bit value
// in decimal, a magnitude of at most FFFFFFFF in hexadecimal (where the parse negates modulo 2^32).
bool FitsThirtyTwoBits(QStringView text, int base) {
    qsizetype i = 0;
    // Skips the same leading white space and sign as the run-time parse, so the check sees the
    // digits that parse will read.
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (base == 16 && i + 1 < text.size() && text[i] == u'0' && (text[i + 1].unicode() | 0x20) == u'x')
        i += 2;
    uint64_t magnitude = 0;
    for (; i < text.size() && DigitValue(text[i].unicode()) < base; ++i) {
        magnitude = magnitude * unsigned(base) + unsigned(DigitValue(text[i].unicode()));
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16)
        return true;
    // For example, "-2147483648" fits and "2147483648" does not.
    return magnitude <= (negative ? 0x80000000ull : 0x7FFFFFFFull);
}

// The text after a leading constant letter (K, H), as the classification read it.
QStringView WithoutLetter(QStringView operand) {
    return !operand.isEmpty() && ((operand[0].unicode() | 0x20) == u'k' || (operand[0].unicode() | 0x20) == u'h')
               ? operand.mid(1)
               : operand;
}

struct Field {
    QLatin1StringView name; // such as "$addr$"
    int32_t value;
};

// The catalog template with each field name replaced by its value in decimal.
QString FillFields(QStringView templ, std::initializer_list<Field> fields) {
    QString out;
    out.reserve(templ.size() + 8);
    qsizetype start = 0;
    // At each "$" the fields are tried in list order. A "$" that starts no field name stays as
    // text, and after a replacement the search continues past the field name.
    for (qsizetype dollar = templ.indexOf(u'$'); dollar >= 0; dollar = templ.indexOf(u'$', dollar + 1)) {
        for (const Field& field : fields) {
            if (templ.sliced(dollar).startsWith(field.name)) {
                out += templ.sliced(start, dollar - start);
                out += QString::number(field.value);
                start = dollar + field.name.size();
                dollar = start - 1;
                break;
            }
        }
    }
    out += templ.sliced(start);
    return out;
}

const QLatin1StringView AddrField("$addr$");

// The byte address expression of an element: the type's ByteAddr with "$addr$" replaced by the
// number.
QString ByteAddrOf(const CAddrType& type, int32_t addr) {
    return FillFields(type.ByteAddr, {{AddrField, addr}});
}

} // namespace

FAddrEncoder::FAddrEncoder(const CAddrTypeTable& addrTypes) : m_addrTypes(addrTypes) {}

FAddrEncoder::Element FAddrEncoder::FindElement(QStringView address) const {
    // The same copy is handed to FindAddrType and ParseAddrNumber; when no type matches, the
    // number is -1.
    QString text = address.toString();
    const CAddrType* type = m_addrTypes.FindAddrType(text);
    return {type, type ? type->ParseAddrNumber(text) : -1};
}

QString FAddrEncoder::OperandLvalue(QStringView address) const {
    const auto cached = m_lvalues.find(address);
    if (cached != m_lvalues.end())
        return cached->second;
    QString lvalue;
    const auto [type, number] = FindElement(address);
    // A bit-band template takes the whole element number; otherwise the bit template gets byte and
    // bit, so 13 becomes byte 1, bit 5. When neither template exists, the empty lvalue is cached
    // as well.
    if (type && !type->BitBandVal.isEmpty())
        lvalue = FillFields(type->BitBandVal, {{AddrField, number}});
    else if (type && !type->BitVal.isEmpty())
        lvalue = FillFields(type->BitVal,
                            {{QLatin1StringView("$byte$"), number / 8}, {QLatin1StringView("$bit$"), number % 8}});
    m_lvalues.emplace(address.toString(), lvalue);
    return lvalue;
}

QString FAddrEncoder::EncodeOperand(const CInstType& type, int index, QStringView operand, QStringView slot) const {
    const bool hasParam = index >= 0 && static_cast<size_t>(index) < type.Params.size();
    // An index beyond the parameters passes no parameter type, and only a float constant can be
    // encoded without one.
    return EncodeOperand(hasParam ? type.Params[static_cast<size_t>(index)].get() : nullptr, operand, slot);
}

QString FAddrEncoder::EncodeOperand(const CParaType* para, QStringView operand, QStringView slot) const {
    ClassifiedOperand parts;
    if (!m_addrTypes.ClassifyOperand(operand, parts))
        return {};
    const QStringView mainDigits = QStringView(parts.MainPart).mid(1);
    // A float constant needs no parameter type and always becomes an immediate data word.
    if (parts.Kind == OperandKind::FloatConstant)
        return DataForm(slot, ClassImmediate, FloatBits(static_cast<float>(Crt32::StrToD(mainDigits))));
    if (!para)
        return {};

    uint32_t registerBits = 0;
    switch (parts.Kind) {
    case OperandKind::IndexedHexConstant:
    case OperandKind::IndexedDecimalConstant:
    case OperandKind::IndexedFloatConstant:
    case OperandKind::IndexedAddress:
    case OperandKind::IndexedBitGroup: {
        // For example, index V3 gives register 11, so registerBits is 11 << 19 = 0x580000.
        const int index = IndexRegisterNumber(parts.IndexPart);
        if (index < 0)
            return {};
        registerBits = static_cast<uint32_t>(index) << RegisterShift;
        break;
    }
    default:
        break;
    }

    switch (parts.Kind) {
    case OperandKind::HexConstant:
    case OperandKind::IndexedHexConstant:
    case OperandKind::DecimalConstant:
    case OperandKind::IndexedDecimalConstant: {
        const bool hex = parts.Kind == OperandKind::HexConstant || parts.Kind == OperandKind::IndexedHexConstant;
        // The range check reads the operand as written, minus its leading letter, so an
        // out-of-range constant is refused rather than clamped by the parse.
        if (!FitsThirtyTwoBits(WithoutLetter(operand), hex ? 16 : 10))
            return {};
        const uint32_t value =
            hex ? Crt32::StrToUL(mainDigits, 16) : static_cast<uint32_t>(Crt32::StrToL(mainDigits, 10));
        const bool indexed =
            parts.Kind == OperandKind::IndexedHexConstant || parts.Kind == OperandKind::IndexedDecimalConstant;
        return ImmediateForm(slot, indexed ? ClassIndexedImmediate + registerBits : ClassImmediate, value, *para);
    }
    case OperandKind::IndexedFloatConstant:
        // An indexed float constant has no integer form, so only float parameters take it.
        if (para->DataType != DataFormatFloat)
            return {};
        return DataForm(slot, ClassIndexedImmediate + registerBits,
                        FloatBits(static_cast<float>(Crt32::StrToD(mainDigits))));
    default:
        break;
    }

    QString expression;
    int bit = -1;
    if (!AddrByteExpression(parts.MainPart, expression, bit))
        return {};
    uint32_t classWord = ClassElement;
    switch (parts.Kind) {
    case OperandKind::IndexedAddress:
        classWord = ClassIndexedElement;
        break;
    case OperandKind::BitGroup:
        classWord = ClassBitGroup;
        break;
    case OperandKind::IndexedBitGroup:
        classWord = ClassIndexedBitGroup;
        break;
    default:
        break;
    }
    // For example, element 13 of a bit type gives the byte expression of 1 and bit 5; with group
    // size 0 and no index, the addr word is 0x60000000 + (5 << 23) = 0x62800000.
    classWord += static_cast<uint32_t>(parts.GroupSize) << GroupShift;
    if (bit >= 0)
        classWord += static_cast<uint32_t>(bit) << BitShift;
    return ElementForm(slot, classWord + registerBits, expression);
}

bool FAddrEncoder::AddrByteExpression(QStringView address, QString& expression, int& bit) const {
    const auto [type, number] = FindElement(address);
    if (!type)
        return false;
    // Bit types address the byte that holds the bit; wider elements are addressed by their element
    // number.
    const bool bitType = type->ElementWidth == 1;
    expression = ByteAddrOf(*type, bitType ? number / 8 : number);
    bit = bitType ? number % 8 : -1;
    return true;
}

bool FAddrEncoder::AddrValueExpression(QStringView address, QString& expression) const {
    const auto [type, number] = FindElement(address);
    if (!type)
        return false;
    // Unlike AddrByteExpression, the number goes in undivided even for a bit type.
    expression = ByteAddrOf(*type, number);
    return true;
}

int FAddrEncoder::AddrElementNumber(QStringView address) const {
    return FindElement(address).number;
}

int FAddrEncoder::IndexRegisterNumber(QStringView index) const {
    const auto [type, number] = FindElement(index);
    if (!type || number < 0 || number > 7)
        return -1;
    // V0 to V7 take registers 8 to 15 and Z0 to Z7 take registers 0 to 7, filling the four bits
    // from bit 19; any other prefix or number gives -1.
    if (type->Prefix == QLatin1StringView("V"))
        return number + 8;
    if (type->Prefix == QLatin1StringView("Z"))
        return number;
    return -1;
}
