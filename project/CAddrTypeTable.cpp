/*
 * Looks up and classifies address and operand texts against the model's address types. Loaded
 * types are indexed by the first character of their prefix. Each lookup upper-cases the text in
 * ASCII, walks that character's candidates in record order and takes the first type whose prefix,
 * number and range fit. Matches are normalised to the type's canonical form. ClassifyOperand
 * builds on this to sort operands into decimal, hex and float constants, plain and indexed
 * addresses, and K bit groups.
 */
#include "project/CAddrTypeTable.h"

#include "platform/Crt32.h"
#include "project/PrefixedNumber.h"
#include "project/base/InstName.h"

#include <QVarLengthArray>
#include <cfloat>
#include <cmath>

namespace {

// Address texts are upper-cased as the C locale does it: ASCII letters only.
class UpperText {
public:
    // Up to 64 code units fit in the array's inline storage.
    explicit UpperText(QStringView text) : m_chars(text.size()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            m_chars[i] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        }
    }
    QStringView View() const { return QStringView(m_chars.constData(), m_chars.size()); }
    QString ToString() const { return View().toString(); }

private:
    QVarLengthArray<char16_t, 64> m_chars;
};

// A whole number in the base (blanks and a sign allowed in front, as the run-time reads it); an empty text
// is 0.
bool ParseWhole(QStringView text, int base, int32_t& value) {
    // end counts the code units read. For example, in base 10, "12" gives 12 and true, while "12A"
    // gives 12 and false.
    qsizetype end = 0;
    value = Crt32::StrToL(text, base, &end);
    return end == text.size();
}

bool InRange(int32_t value, int32_t min, int32_t max) {
    return value >= min && value <= max;
}

bool IsFHK(QChar c) {
    // Clearing bit 5 folds ASCII lower case to upper, so "f", "h" and "k" also count.
    const char16_t u = c.unicode() & ~0x20;
    return u == u'F' || u == u'H' || u == u'K';
}

// The text from the first occurrence of the character at which a number parse of rest stopped.
QStringView TailAt(QStringView rest, qsizetype stop) {
    // stop must lie inside rest. For example, rest "4M0" stopped at 1 gives "M0".
    return rest.mid(rest.indexOf(rest[stop]));
}

QString DecimalConstant(int32_t value) {
    return PrefixedNumber(u"K", value, 10);
}
QString HexConstant(uint32_t value) {
    return PrefixedNumber(u"H", static_cast<int32_t>(value), 16, true);
}
QString FloatConstant(float value) {
    // Two decimals are kept, so 1.5 becomes "F1.50".
    return QLatin1Char('F') + Crt32::Format("%.2f", static_cast<double>(value));
}

// Finite numbers that a 32-bit float holds; "inf", "nan" and hexadecimal floats never parse.
bool ToFiniteFloat(double value, float& result) {
    // Magnitudes above FLT_MAX are refused instead of becoming float infinity in the cast.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return false;
    result = static_cast<float>(value);
    return true;
}

} // namespace

// An address operand: the address alone, or the address and the index register that follows it.
struct CAddrTypeTable::AddressParts {
    // The text before the index register.
    QStringView address;
    QStringView index; // empty without an index register
    // The type and element number the address part matched; the type is null when nothing matched.
    Match addressMatch;
};

bool CAddrTypeTable::LoadAddrTypes(const CXmlNodeWrapper& table) {
    const bool loaded =
        LoadRecords(table, QStringLiteral("AddrType"),
                    [](CAddrType& type, const CXmlNodeWrapper& element) { type.ReadAddrType(element); });
    // The prefix index is rebuilt only after a successful load.
    if (loaded)
        RebuildPrefixIndex();
    return loaded;
}

// Each candidate list holds, in record order, the records whose prefix is empty or starts with its
// character. MatchUpper relies on this order because it returns the first fit.
void CAddrTypeTable::RebuildPrefixIndex() {
    for (auto& list : m_byAsciiFirst)
        list.clear();
    m_byOtherFirst.clear();
    m_emptyPrefix.clear();
    for (const CAddrType* type : Records()) {
        // An empty prefix fits any text, so the type joins every list, including the map entries
        // made so far.
        if (type->Prefix.isEmpty()) {
            m_emptyPrefix.push_back(type);
            for (auto& list : m_byAsciiFirst)
                list.push_back(type);
            for (auto& [first, list] : m_byOtherFirst)
                list.push_back(type);
            continue;
        }
        const char16_t first = type->Prefix[0].unicode();
        if (first < m_byAsciiFirst.size()) {
            m_byAsciiFirst[first].push_back(type);
        } else {
            // A new non-ASCII entry starts as a copy of the empty-prefix types seen so far. These
            // all come earlier in record order, so each list stays ordered.
            auto [entry, added] = m_byOtherFirst.try_emplace(first, m_emptyPrefix);
            entry->second.push_back(type);
        }
    }
}

const std::vector<const CAddrType*>& CAddrTypeTable::Candidates(QStringView upper) const {
    // An empty text can fit only an empty prefix. A first character with no entry likewise falls
    // back to the empty-prefix types.
    if (upper.isEmpty())
        return m_emptyPrefix;
    const char16_t first = upper[0].unicode();
    if (first < m_byAsciiFirst.size())
        return m_byAsciiFirst[first];
    const auto found = m_byOtherFirst.find(first);
    return found == m_byOtherFirst.end() ? m_emptyPrefix : found->second;
}

CAddrTypeTable::Match CAddrTypeTable::MatchUpper(QStringView upper) const {
    for (const CAddrType* type : Candidates(upper)) {
        // The prefix is compared case-sensitively, as stored, with the upper-cased text.
        if (!upper.startsWith(type->Prefix))
            continue;
        const QStringView rest = upper.mid(type->Prefix.size());
        int32_t master = 0;
        // A one-part type needs a whole number in range after the prefix. For example, with prefix
        // "D" and range 0–7999, "D100" matches 100, a bare "D" matches element 0, and "D8000"
        // fails so the next candidate is tried.
        if (!type->IsTwoPart) {
            if (ParseWhole(rest, type->MasterNumSys, master) &&
                InRange(master, type->MasterMinValue, type->MasterMaxValue))
                return {type, master};
            continue;
        }
        // A two-part type needs master "." slave, each in its own number system and range. Only
        // the master number is returned.
        const qsizetype dot = rest.indexOf(u'.');
        int32_t slave = 0;
        if (dot >= 0 && ParseWhole(rest.left(dot), type->MasterNumSys, master) &&
            InRange(master, type->MasterMinValue, type->MasterMaxValue) &&
            ParseWhole(rest.mid(dot + 1), type->SlaveNumSys, slave) &&
            InRange(slave, type->SlaveMinValue, type->SlaveMaxValue))
            return {type, master};
    }
    return {};
}

CAddrTypeTable::Match CAddrTypeTable::MatchText(QStringView text) const {
    return MatchUpper(UpperText(text).View());
}

// One-part types in base 8, 10 or 16 are rebuilt from the number, so "D0100" becomes "D100".
// Two-part types and other bases keep the upper-cased text.
QString CAddrTypeTable::Normalised(const Match& match, QStringView upper) {
    const int32_t numSys = match.type->MasterNumSys;
    const bool formatted = !match.type->IsTwoPart && (numSys == 8 || numSys == 10 || numSys == 16);
    return formatted ? match.type->FormatAddress(match.number) : upper.toString();
}

// text is rewritten only on a match; otherwise it stays as given.
const CAddrType* CAddrTypeTable::FindAddrType(QString& text) const {
    const UpperText upper(text);
    const Match match = MatchUpper(upper.View());
    if (match.type)
        text = Normalised(match, upper.View());
    return match.type;
}

bool CAddrTypeTable::IsValidAddr(QStringView text) const {
    return MatchText(text).type != nullptr;
}

bool CAddrTypeTable::IsIndirectAddr(QStringView text) const {
    const CAddrType* type = MatchText(text).type;
    return type && type->IndirectAddr;
}

bool CAddrTypeTable::IsIndirectAccess(QStringView text) const {
    const CAddrType* type = MatchText(text).type;
    return type && type->IndirectAccess;
}

// Splits an operand such as "D100V2" into address "D100" and index "V2".
bool CAddrTypeTable::ParseAddress(QStringView text, AddressParts& parts) const {
    // Texts beginning with F, H or K are constants, whatever address types the model has.
    if (text.isEmpty() || !IsAsciiLetter(text[0].unicode()) || IsFHK(text[0]))
        return false;
    // The split falls at the first letter after a non-letter, so a multi-letter prefix such as
    // "SM10" stays whole.
    qsizetype split = 1;
    while (split < text.size() && !(IsAsciiLetter(text[split].unicode()) && !IsAsciiLetter(text[split - 1].unicode())))
        ++split;
    parts.address = text.left(split);
    parts.index = text.mid(split);
    parts.addressMatch = MatchText(parts.address);
    if (!parts.addressMatch.type)
        return false;
    // An index is allowed only after an IndirectAccess type, and the whole index text must be an
    // IndirectAddr address.
    return parts.index.isEmpty() || (parts.addressMatch.type->IndirectAccess && IsIndirectAddr(parts.index));
}

bool CAddrTypeTable::IsIndexRegisterOperand(QStringView text) const {
    AddressParts parts;
    // This accepts a bare index register such as "V2", with no index of its own.
    return ParseAddress(text, parts) && parts.index.isEmpty() && parts.addressMatch.type->IndirectAddr;
}

bool CAddrTypeTable::ClassifyOperand(QStringView text, ClassifiedOperand& result) const {
    // result is reset first, so any field a branch does not set stays at its default.
    result = {};
    if (text.isEmpty())
        return false;
    qsizetype end = 0;
    // A whole decimal text is a constant, so "100" gives "K100".
    const int32_t value = Crt32::StrToL(text, 10, &end);
    if (end == text.size()) {
        result.Kind = OperandKind::DecimalConstant;
        result.MainPart = DecimalConstant(value);
        return true;
    }
    // F, H and K texts, in either case, return here and never fall through to address parsing.
    switch (text[0].unicode()) {
    case u'F':
    case u'f':
        return ClassifyFloat(text, result);
    case u'H':
    case u'h':
        return ClassifyHex(text, result);
    case u'K':
    case u'k':
        return ClassifyK(text, result);
    default:
        break;
    }
    AddressParts parts;
    if (!ParseAddress(text, parts))
        return false;
    // For example, "D100V2" gives IndexedAddress with "D100" and "V2". The parts keep the caller's
    // case.
    result.Kind = parts.index.isEmpty() ? OperandKind::PlainAddress : OperandKind::IndexedAddress;
    result.MainPart = parts.address.toString();
    result.IndexPart = parts.index.toString();
    return true;
}

bool CAddrTypeTable::ClassifyHex(QStringView text, ClassifiedOperand& result) const {
    const QStringView rest = text.mid(1);
    qsizetype end = 0;
    // Letters A–F are read as hex digits, so a tail starting with one of them joins the number.
    // For example, "H1F" gives the value 31.
    result.MainPart = HexConstant(Crt32::StrToUL(rest, 16, &end));
    return ClassifyConstantEnd(rest, end, OperandKind::HexConstant, OperandKind::IndexedHexConstant, result);
}

bool CAddrTypeTable::ClassifyFloat(QStringView text, ClassifiedOperand& result) const {
    const QStringView rest = text.mid(1);
    qsizetype end = 0;
    float value = 0;
    // Non-finite or too large values fail before the tail is examined.
    if (!ToFiniteFloat(Crt32::StrToD(rest, &end), value))
        return false;
    result.MainPart = FloatConstant(value);
    return ClassifyConstantEnd(rest, end, OperandKind::FloatConstant, OperandKind::IndexedFloatConstant, result);
}

bool CAddrTypeTable::ClassifyConstantEnd(QStringView rest, qsizetype end, OperandKind plain, OperandKind indexed,
                                         ClassifiedOperand& result) const {
    // Nothing after the number gives a plain constant. Otherwise the tail must be a bare index
    // register: "H10V0" becomes IndexedHexConstant with IndexPart "V0", upper-cased.
    if (end == rest.size()) {
        result.Kind = plain;
        return true;
    }
    const QStringView tail = TailAt(rest, end);
    if (!IsIndexRegisterOperand(tail))
        return false;
    result.Kind = indexed;
    result.IndexPart = UpperText(tail).ToString();
    return true;
}

bool CAddrTypeTable::ClassifyK(QStringView text, ClassifiedOperand& result) const {
    const QStringView rest = text.mid(1);
    qsizetype end = 0;
    // A whole decimal after K is a constant, so "K100" gives "K100".
    const int32_t value = Crt32::StrToL(rest, 10, &end);
    if (end == rest.size()) {
        result.Kind = OperandKind::DecimalConstant;
        result.MainPart = DecimalConstant(value);
        return true;
    }
    // Otherwise the text after the digits must be an address, so "K4M0" gives the tail "M0".
    const QStringView tail = TailAt(rest, end);
    AddressParts parts;
    if (!ParseAddress(tail, parts))
        return false;
    // The group size is the digit 1-8 right after the K; digits after it do not count, so "K12M0" is K1 of M0.
    const char16_t digit = rest[0].unicode();
    const bool group = digit >= u'1' && digit <= u'8';

    const CAddrType* type = parts.addressMatch.type;
    // An indexed group such as "K4M0V1" needs only the group digit. GroupSize is the digit minus
    // one, so K4 gives 3.
    if (!parts.index.isEmpty()) {
        if (!group)
            return false;
        result.Kind = OperandKind::IndexedBitGroup;
        result.GroupSize = digit - u'1';
        result.MainPart = parts.address.toString();
        result.IndexPart = parts.index.toString();
        return true;
    }
    // Without an index, the address type must be one bit wide.
    if (type->ElementWidth != 1)
        return false;
    const QString normalised = Normalised(parts.addressMatch, UpperText(tail).View());
    // A one-bit index-register type turns the operand into the K value indexed by that register.
    if (type->IndirectAddr) {
        result.Kind = OperandKind::IndexedDecimalConstant;
        result.MainPart = DecimalConstant(value);
        result.IndexPart = UpperText(normalised).ToString();
        return true;
    }
    // Otherwise the type must allow groups. For example, "K4M0" becomes BitGroup M0 with GroupSize
    // 3.
    if (!type->CanGroup || !group)
        return false;
    result.Kind = OperandKind::BitGroup;
    result.GroupSize = digit - u'1';
    result.MainPart = normalised;
    return true;
}
