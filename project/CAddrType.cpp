/*
 * Fills an address type from a catalog XML element and converts between its address texts and
 * element numbers. ReadAddrType reads the attributes, then the MasterAddr part and an optional
 * SlaveAddr part, whose presence makes the type two-part. ParseAddrNumber and FormatAddress
 * convert between texts and numbers using the prefix and the master number system only.
 */
#include "project/CAddrType.h"

#include "platform/Crt32.h"
#include "project/CatalogValues.h"
#include "project/PrefixedNumber.h"
#include "project/base/XmlAttributeScan.h"

namespace {

// The stored base is one above the 0-based address of the catalog: hexadecimal after "0x", else decimal.
uint16_t ModbusBaseOf(const QString& text) {
    // For example, "100" gives 101.
    const bool hex = text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"));
    // Unsigned, so the largest number wraps as the 32-bit sum did instead of overflowing.
    return static_cast<uint16_t>(static_cast<uint32_t>(Crt32::StrToL(text, hex ? 16 : 10)) + 1u);
}

uint8_t ModbusAreaOf(const QString& text, char16_t first, char16_t second) {
    // Only a two-character text ending in X counts. For example, "0X" gives area 0 and "4x" gives
    // area 4 for the word pair; anything else gives 255.
    const bool x = text.size() == 2 && (text[1] == u'X' || text[1] == u'x');
    if (x && text[0] == first)
        return static_cast<uint8_t>(first - u'0');
    if (x && text[0] == second)
        return static_cast<uint8_t>(second - u'0');
    return 255;
}

void ReadPart(const CXmlNodeWrapper& element, int32_t& numSys, int32_t& minValue, int32_t& maxValue,
              int32_t& addrWidth) {
    XmlAttributeScan()
        .Int(QStringLiteral("NumSys"), numSys)
        .Int(QStringLiteral("MinValue"), minValue)
        .Int(QStringLiteral("MaxValue"), maxValue)
        .Int(QStringLiteral("AddrWidth"), addrWidth)
        .Run(element);
}

} // namespace

void CAddrType::ReadAddrType(const CXmlNodeWrapper& element) {
    // flag builds a setter that stores whether the attribute text reads as true.
    auto flag = [](bool& field) { return [&field](const QString& value) { field = IsTrueText(value); }; };
    XmlAttributeScan()
        .Int(QStringLiteral("ID"), ID)
        .Text(QStringLiteral("Name"), Name)
        .Text(QStringLiteral("Prefix"), Prefix)
        .Custom(QStringLiteral("BModAddr"), [this](const QString& value) { BitModbusBase = ModbusBaseOf(value); })
        .Custom(QStringLiteral("WModAddr"), [this](const QString& value) { WordModbusBase = ModbusBaseOf(value); })
        .Custom(QStringLiteral("BModType"),
                [this](const QString& value) { BitModbusArea = ModbusAreaOf(value, u'0', u'1'); })
        .Custom(QStringLiteral("WModType"),
                [this](const QString& value) { WordModbusArea = ModbusAreaOf(value, u'3', u'4'); })
        .Custom(QStringLiteral("IndirectAddr"), flag(IndirectAddr))
        .Custom(QStringLiteral("IndirectAccess"), flag(IndirectAccess))
        .Custom(QStringLiteral("CanGroup"), flag(CanGroup))
        .Text(QStringLiteral("BitBandVal"), BitBandVal)
        .Text(QStringLiteral("BitVal"), BitVal)
        .Text(QStringLiteral("ByteAddr"), ByteAddr)
        .Run(element);

    const CXmlNodeWrapper master = element.FindChild(QStringLiteral("MasterAddr"));
    // Without a MasterAddr child, the number ranges, IsTwoPart and ElementWidth keep the values
    // they had before this call.
    if (master.IsNull())
        return;
    ReadPart(master, MasterNumSys, MasterMinValue, MasterMaxValue, MasterAddrWidth);
    const CXmlNodeWrapper slave = element.FindChild(QStringLiteral("SlaveAddr"));
    IsTwoPart = !slave.IsNull();
    if (IsTwoPart)
        ReadPart(slave, SlaveNumSys, SlaveMinValue, SlaveMaxValue, SlaveAddrWidth);
    // The element width comes from the slave part of a two-part type. A width other than 1, 8, 16
    // or 32 leaves ElementWidth unchanged.
    const int32_t width = IsTwoPart ? SlaveAddrWidth : MasterAddrWidth;
    if (width == 1 || width == 8 || width == 16 || width == 32)
        ElementWidth = width;
}

int32_t CAddrType::ParseAddrNumber(QStringView text) const {
    // The prefix is skipped by length, not compared, and min keeps mid inside the text. For
    // example, with prefix "D" in base 10, "D100" gives 100 and "D10A" gives 0.
    const QStringView rest = text.mid(std::min(text.size(), Prefix.size()));
    qsizetype end = 0;
    const int32_t number = Crt32::StrToL(rest, MasterNumSys, &end);
    return end == rest.size() ? number : 0;
}

QString CAddrType::FormatAddress(int32_t number) const {
    // For example, prefix "D" in base 10 with 100 gives "D100"; base 2 would still be written in
    // decimal.
    return PrefixedNumber(Prefix, number, MasterNumSys == 8 || MasterNumSys == 16 ? MasterNumSys : 10);
}
