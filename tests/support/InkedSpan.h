#pragma once
#include <QImage>

#include <utility>

// Columns [first, last] of a row that are not white; {-1, -1} when all are.
std::pair<int, int> InkedSpan(const QImage& image, int y);
