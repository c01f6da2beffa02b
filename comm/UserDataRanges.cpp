/*
 * Converts user data ranges between three forms: the model's retentive ranges, the range texts of
 * the data tools, and the element list. RangeValues lays each area's start and end out side by
 * side in one array. CheckUserDataRanges parses and checks the texts against the address type
 * table and writes the values only when every area passes. UserDataElements expands the checked
 * values into single elements.
 */
#include "comm/UserDataRanges.h"

#include "config/model/RetentiveRanges.h"
#include "platform/Crt32.h"

#include <limits>

namespace {

// The text must pass the base-10 whole-integer check and then fit 0 to 65535, so "70000" and "-1"
// are refused rather than wrapped. `value` is written only on success.
bool ParseRangeText(const QString& text, uint16_t& value) {
    if (!Crt32::IsWholeInteger(text, 10))
        return false;
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (!ok || number < 0 || number > std::numeric_limits<uint16_t>::max())
        return false;
    value = static_cast<uint16_t>(number);
    return true;
}

} // namespace

UserDataRangeValues RangeValues(const RetentiveRanges& ranges) {
    UserDataRangeValues values{};
    for (std::size_t area = 0; area < kUserDataAreaCount; ++area) {
        values[2 * area] = ranges.Start(static_cast<RetentiveRanges::Area>(area));
        values[2 * area + 1] = ranges.End(static_cast<RetentiveRanges::Area>(area));
    }
    return values;
}

// Results go into a local array and are copied to `values` only after all five areas pass, so a
// refusal leaves `values` as it was.
int CheckUserDataRanges(const UserDataRangeTexts& texts, const CAddrTypeTable& types, UserDataRangeValues& values) {
    UserDataRangeValues parsed{};
    for (std::size_t index = 0; index < kUserDataAreaCount; ++index) {
        const auto area = static_cast<UserDataArea>(index);
        uint16_t& start = parsed[2 * index];
        uint16_t& end = parsed[2 * index + 1];
        // For an area, "10" and "5" is refused because the end lies below the start.
        if (!ParseRangeText(texts[2 * index], start) || !ParseRangeText(texts[2 * index + 1], end) || end < start ||
            UserDataRangeRefusal(types, area, start) != 0 || UserDataRangeRefusal(types, area, end) != 0)
            return UserDataRefusalText(area);
    }
    values = parsed;
    return 0;
}

std::vector<UserDataElement> UserDataElements(const UserDataRangeValues& values) {
    std::vector<UserDataElement> elements;
    for (std::size_t index = 0; index < kUserDataAreaCount; ++index) {
        // Widened to int32_t so the loop below can step past an end of 65535 without wrapping to
        // 0.
        const int32_t start = values[2 * index];
        const int32_t end = values[2 * index + 1];
        // A range with equal start and end, such as 5 to 5, adds no elements here even though
        // CheckUserDataRanges accepts it.
        if (end <= start)
            continue;
        for (int32_t number = start; number <= end; ++number)
            if (const auto element = UserDataElement::Make(static_cast<UserDataArea>(index), number))
                elements.push_back(*element);
    }
    return elements;
}
