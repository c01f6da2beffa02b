#pragma once
#include "config/model/RetentiveRanges.h"

#include <QStringView>
#include <optional>

class CAddrType;

// The rules the power-off retention page checks its ranges by.
namespace RetentiveRangeRules {

// C16 counts the counters up to this element number, C32 those after it.
inline constexpr int kLastC16Counter = 199;

// An element number as typed: its leading digits (none read as 0). Nothing for a number above 65535, which the
// record cannot hold.
std::optional<uint16_t> ReadElementNumber(QStringView text);

// Whether start..end lies in the area: M, S and D within the type's master range, C16 from the type's first
// counter to counter 199, C32 from counter 200 to the type's last. A model without the type fits nothing.
bool RangeFits(RetentiveRanges::Area area, const CAddrType* type, int start, int end);

// The PLC's retention space in bytes for the ranges: the bit areas by the bytes they touch, counters and
// registers by their width times end minus start, plus fixedBytes.
int RetentionSpace(const RetentiveRanges& ranges, int fixedBytes);

} // namespace RetentiveRangeRules
