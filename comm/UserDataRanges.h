#pragma once
#include "comm/UserDataElement.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class CAddrTypeTable;
class RetentiveRanges;

// The ten range values of the PLC data read and clear tools: start and end of M, S, C16, C32 and D in turn.
using UserDataRangeValues = std::array<uint16_t, 2 * kUserDataAreaCount>;
using UserDataRangeTexts = std::array<QString, 2 * kUserDataAreaCount>;

UserDataRangeValues RangeValues(const RetentiveRanges& ranges);

// Checks the ranges area by area in the order M, S, C16, C32, D: each start and end a decimal number 0 to 65535
// that the area allows on the model, the end not below the start. Returns 0 with the values filled, or the
// refusal text (826 to 830) of the first area that fails.
int CheckUserDataRanges(const UserDataRangeTexts& texts, const CAddrTypeTable& types, UserDataRangeValues& values);

// The elements of the ranges in list order; an area contributes start to end only when its end lies above its
// start.
std::vector<UserDataElement> UserDataElements(const UserDataRangeValues& values);
