#pragma once
#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;

// Reads values from controls the way dialog data exchange does: a value that is refused shows the standard
// message, takes the focus to its control and fails the exchange.
namespace DataExchange {

// "Please enter an integer between %1 and %2." in the resource library.
inline constexpr int kIntegerRangeText = 61715;

// The edit's text as one decimal integer (blanks around it allowed) within min..max; otherwise the message
// naming min and max, with the edit's text selected, and nothing.
std::optional<int32_t> ReadInteger(QLineEdit& edit, int32_t min, int32_t max);

} // namespace DataExchange
