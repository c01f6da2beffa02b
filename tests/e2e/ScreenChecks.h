#pragma once
#include <QImage>
#include <QRect>
#include <functional>

// Pixel checks of the roads' screenshots: what a user must see in them.
namespace ScreenChecks {
// Whether anything dark is drawn: rails, network numbers, titles, text.
bool HasInk(const QImage& image);
// Whether some pixel inside `area` (the whole image when empty) is of the kind `matches` tells.
bool HasPixel(const QImage& image, const std::function<bool(QRgb)>& matches, QRect area = QRect());
// Bright green: the colour of a monitored element that is on (network titles are a darker green).
bool IsGreen(QRgb pixel);
// Pure blue: the text of a monitored element whose value the PLC answered (an unanswered one shows "??" in red).
bool IsValueBlue(QRgb pixel);
} // namespace ScreenChecks
