#pragma once
#include <QString>

// A character that IL text does not allow outside comments, and the line it stands on.
struct IlStrayChar {
    int Line = 0;
    char16_t Character = 0;

    // The user's message, for example "Line:3 unknown character '#'!".
    QString Message() const;
};
