/*
 * Scans one row pixel by pixel for the first and last column that is not opaque pure white.
 */
#include "tests/support/InkedSpan.h"

std::pair<int, int> InkedSpan(const QImage& image, int y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}
