/*
 * Pixel tests over screenshot images: HasPixel scans an area row by row for the first pixel a
 * predicate accepts, and HasInk, IsGreen and IsValueBlue supply the thresholds on grey level and
 * colour channels.
 */
#include "tests/e2e/ScreenChecks.h"

#include <QColor>

namespace ScreenChecks {

bool HasInk(const QImage& image) {
    return HasPixel(image, [](QRgb pixel) { return qGray(pixel) < 96; });
}

bool HasPixel(const QImage& image, const std::function<bool(QRgb)>& matches, QRect area) {
    // An area reaching outside the image is clipped to it.
    const QRect inside = area.isEmpty() ? image.rect() : area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (matches(image.pixel(x, y)))
                return true;
    return false;
}

bool IsGreen(QRgb pixel) {
    return qGreen(pixel) >= 224 && qRed(pixel) < 64 && qBlue(pixel) < 64;
}

bool IsValueBlue(QRgb pixel) {
    return qBlue(pixel) >= 192 && qRed(pixel) < 64 && qGreen(pixel) < 64;
}

} // namespace ScreenChecks
