/*
 * Checks typed power-off retention ranges and sizes the retention space they need. Element numbers
 * are read and capped to the record's 16 bits, and each range is tested against its area's address
 * limits. The space is summed over all areas plus the fixed part.
 */
#include "config/RetentiveRangeRules.h"

#include "platform/Crt32.h"
#include "project/CAddrType.h"

#include <limits>

namespace RetentiveRangeRules {

std::optional<uint16_t> ReadElementNumber(QStringView text) {
    const int32_t number = Crt32::AToI(text);
    if (number < 0 || number > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    return static_cast<uint16_t>(number);
}

bool RangeFits(RetentiveRanges::Area area, const CAddrType* type, int start, int end) {
    if (!type || end < start)
        return false;
    int first = type->MasterMinValue;
    int last = type->MasterMaxValue;
    if (area == RetentiveRanges::C16)
        last = kLastC16Counter;
    else if (area == RetentiveRanges::C32)
        first = kLastC16Counter + 1;
    return start >= first && start <= last && end >= first && end <= last;
}

int RetentionSpace(const RetentiveRanges& ranges, int fixedBytes) {
    using Area = RetentiveRanges::Area;
    // Bit areas count whole bytes touched: M from 5 to 20 gives (20+7)/8 - 5/8 = 3 - 0 = 3 bytes.
    const auto bitBytes = [&ranges](Area area) { return (ranges.End(area) + 7) / 8 - ranges.Start(area) / 8; };
    const auto span = [&ranges](Area area) { return ranges.End(area) - ranges.Start(area); };
    return bitBytes(Area::M) + bitBytes(Area::S) + 2 * span(Area::C16) + 4 * span(Area::C32) + 2 * span(Area::D) +
           fixedBytes;
}

} // namespace RetentiveRangeRules
