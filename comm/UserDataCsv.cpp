/*
 * Converts between PLC data elements and the lines of the data file. Line formats one element's
 * current value. Read walks the rows and turns column 1 into an area and number. It checks that
 * number against the model through UserDataRangeRefusal, builds the element with
 * UserDataElement::Make, and fills its value from column 2.
 */
#include "comm/UserDataCsv.h"

#include "comm/WatchSetValue.h"
#include "platform/PromptPort.h"
#include "platform/TextCodec.h"
#include "project/CCsvReader.h"
#include "project/DataFormatCode.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

namespace {

constexpr int kInvalidAddressText = 709;
constexpr int kInvalidValueText = 836;
// More digits than any element number the tools reach.
constexpr qsizetype kLongestNumber = 9;

void ShowRefusedCell(int textId, const QString& cell) {
    PromptPort::MessageBox(PromptPort::LoadString(textId) + u'\'' + cell + u'\'');
}

// The cell's text without the line's carriage return; empty for a missing cell.
QString CellText(const CCsvReader& reader, int32_t row, int32_t column) {
    const std::optional<QByteArray> cell = reader.GetCsvCell(row, column);
    if (!cell)
        return QString();
    QString text = AnsiToWide(*cell);
    // Without this, a value such as "1\r" would fail SetValue.
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// The element number after the letter, or none when the rest is not all digits.
std::optional<int32_t> ElementNumber(const QString& cell) {
    // Skips the letter. "M" alone leaves an empty rest and "M12a" a non-digit; both give none.
    const QStringView digits = QStringView(cell).mid(1);
    // With at most nine digits the number stays below 1,000,000,000, so toInt cannot overflow a
    // 32-bit int.
    if (digits.isEmpty() || digits.size() > kLongestNumber ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return digits.toInt();
}

std::optional<UserDataArea> AreaOfLetter(QChar letter, int32_t number) {
    // Letters are taken in either case; C needs the number to choose between C16 and C32.
    switch (letter.toUpper().unicode()) {
    case u'M':
        return UserDataArea::M;
    case u'S':
        return UserDataArea::S;
    case u'C':
        return CounterArea(number);
    case u'D':
        return UserDataArea::D;
    default:
        return std::nullopt;
    }
}

// The value's bytes into the element; false for a text that is no decimal number fitting its width.
bool SetValue(UserDataElement& item, const QString& text) {
    CModAddr& element = item.element;
    if (element.Width == 1) {
        if (text != u"0" && text != u"1")
            return false;
        element.Value[0] = text == u"1" ? 1 : 0;
        return true;
    }
    std::array<uint8_t, 4> bytes{};
    if (!ParseSetValue(text, element.Width, DataFormatSigned, bytes))
        return false;
    // A one-register element takes 2 bytes, a two-register counter all 4.
    std::copy_n(bytes.begin(), 2 * element.Count, element.Value.begin());
    return true;
}

} // namespace

namespace UserDataCsv {

QByteArray Line(const UserDataElement& item) {
    const CModAddr& element = item.element;
    int64_t value = 0;
    if (element.Width == 1)
        value = element.Value[0] & 1;
    else if (element.Count == 2)
        value = qFromLittleEndian<int32_t>(element.Value.data());
    else
        value = qFromLittleEndian<int16_t>(element.Value.data());
    return TextCodec::ToOem(item.Name() + u',' + QString::number(value)) + "\r\n";
}

bool Read(const QString& path, const CAddrTypeTable& types, std::vector<UserDataElement>& elements) {
    elements.clear();
    CCsvReader reader;
    if (!reader.ReadCsvFile(path))
        return false;
    // Rows and columns count from 1, and the last row is included.
    for (int32_t row = 1; row <= reader.GetRowCount(); ++row) {
        const QString name = CellText(reader, row, 1);
        if (name.isEmpty())
            continue;
        const std::optional<int32_t> number = ElementNumber(name);
        if (!number) {
            // A bad name skips only its own row; the read goes on.
            ShowRefusedCell(kInvalidAddressText, name);
            continue;
        }
        const std::optional<UserDataArea> area = AreaOfLetter(name.front(), *number);
        if (!area)
            continue;
        // A number the area allows has a Modbus address.
        if (const int refusal = UserDataRangeRefusal(types, *area, *number); refusal != 0) {
            PromptPort::MessageBox(refusal);
            return false;
        }
        const QString value = CellText(reader, row, 2);
        if (value.isEmpty())
            continue;
        UserDataElement element = *UserDataElement::Make(*area, *number);
        if (!SetValue(element, value)) {
            ShowRefusedCell(kInvalidValueText, value);
            continue;
        }
        elements.push_back(element);
    }
    return true;
}

} // namespace UserDataCsv
