/*
 * Maps the five data areas to their Modbus windows through one table indexed in the enum's order;
 * building, naming and range checks all read that table.
 */
#include "comm/UserDataElement.h"

#include "comm/ModbusArea.h"
#include "project/CAddrTypeTable.h"

namespace {

struct AreaWindow {
    QChar letter;
    const char* typeText;
    int32_t modbusBase;
    int32_t width;
    uint16_t count;
    ModbusArea modbusArea;
    int refusalText;
};

constexpr int kFirstC32 = 200;

const AreaWindow& Window(UserDataArea area) {
    // The rows must follow the enum order M, S, C16, C32, D. The two counter rows share base and
    // type text and differ in width, count and refusal.
    static const AreaWindow windows[kUserDataAreaCount] = {
        {u'M', "M0", 2001, 1, 1, ModbusArea::Coils, 826},
        {u'S', "S0", 6001, 1, 1, ModbusArea::Coils, 827},
        {u'C', "C0", 9501, 16, 1, ModbusArea::HoldingRegisters, 828},
        {u'C', "C0", 9501, 32, 2, ModbusArea::HoldingRegisters, 829},
        {u'D', "D0", 1, 16, 1, ModbusArea::HoldingRegisters, 830},
    };
    return windows[static_cast<int>(area)];
}

constexpr int64_t kLastModbusAddress = 65535;

} // namespace

QString UserDataElement::Name() const {
    return Window(area).letter + QString::number(number);
}

UserDataArea CounterArea(int32_t number) {
    return number < kFirstC32 ? UserDataArea::C16 : UserDataArea::C32;
}

std::optional<UserDataElement> UserDataElement::Make(UserDataArea area, int32_t number) {
    // Counters are placed by their number alone, so C16 with 250 becomes C32.
    if (area == UserDataArea::C16 || area == UserDataArea::C32)
        area = CounterArea(number);
    const AreaWindow& window = Window(area);
    // The sum is computed in 64 bits. D 65534 gives 65535 and passes, D 65535 gives 65536 and is
    // refused, and C 150 lands at 9651.
    const int64_t address = int64_t{window.modbusBase} + number;
    if (number < 0 || address > kLastModbusAddress)
        return std::nullopt;
    UserDataElement result;
    result.area = area;
    result.number = number;
    result.element.Width = window.width;
    result.element.Addr = static_cast<uint16_t>(address);
    result.element.Area = static_cast<uint16_t>(window.modbusArea);
    result.element.Count = window.count;
    return result;
}

int UserDataRefusalText(UserDataArea area) {
    return Window(area).refusalText;
}

int UserDataRangeRefusal(const CAddrTypeTable& types, UserDataArea area, int64_t number) {
    const AreaWindow& window = Window(area);
    const bool counter = area == UserDataArea::C16 || area == UserDataArea::C32;
    if (number < 0 || number + window.modbusBase > kLastModbusAddress ||
        (counter && CounterArea(static_cast<int32_t>(number)) != area))
        return window.refusalText;
    QString typeText = QString::fromLatin1(window.typeText);
    if (const CAddrType* type = types.FindAddrType(typeText))
        if (number < type->MasterMinValue || number > type->MasterMaxValue)
            return window.refusalText;
    return 0;
}
