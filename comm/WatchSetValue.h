#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The value a watch grid writes to a word element, as its four bytes, little-endian: for the float format
// (3) the text as a finite 32-bit float, otherwise the text as a decimal integer that fits `width` (16 or 32)
// bits signed or unsigned, so that -1 writes all ones. False, with the bytes untouched, for a text that is no
// such number: nothing is then written.
bool ParseSetValue(const QString& text, int32_t width, int32_t format, std::array<uint8_t, 4>& bytes);
