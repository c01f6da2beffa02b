#pragma once
#include "project/CModAddr.h"

#include <QString>
#include <cstdint>
#include <optional>

class CAddrTypeTable;

// The five element areas of the PLC data tools, in the order of their ranges and of the lines they write.
enum class UserDataArea { M = 0, S, C16, C32, D };
inline constexpr int kUserDataAreaCount = 5;

// One element of a PLC data read, clear or write-back: its own letter and number, and the Modbus record that
// reaches it through the tools' fixed windows (M 2001 + n and S 6001 + n as coils, C 9501 + n and D 1 + n as
// holding registers, C from 200 on as two registers).
struct UserDataElement {
    UserDataArea area = UserDataArea::M;
    int32_t number = 0;
    CModAddr element;

    // "M500", "C200", "D5000".
    QString Name() const;

    // The element, or none when its Modbus address would lie past 65535. C elements below 200 are C16, the
    // others C32, whatever `area` says of C.
    static std::optional<UserDataElement> Make(UserDataArea area, int32_t number);
};

// The area a C number belongs to: C16 below 200, C32 from 200.
UserDataArea CounterArea(int32_t number);

// The text that refuses a number of the area: 826 M, 827 S, 828 C16, 829 C32, 830 D.
int UserDataRefusalText(UserDataArea area);

// Whether `number` may be used in `area` on the model: within the master range of its address type ("M0",
// "S0", "C0" or "D0"; a model without the type accepts any number), C16 below 200, C32 from 200, and a Modbus
// address that fits 16 bits. Returns 0, or the area's refusal text (826 to 830).
int UserDataRangeRefusal(const CAddrTypeTable& types, UserDataArea area, int64_t number);
