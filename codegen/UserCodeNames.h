#pragma once
#include <QString>

// Rules for the names that user C files and user instructions bring into the build folder and the generated C.

// A bare file name: not empty, no path separator, no "..", no quote and no control character.
bool IsPlainFileName(const QString& name);

// "USER_FUN_" followed by a GUID text of hexadecimal groups of 8, 4, 4, 4 and 12 digits joined by '_'.
bool IsUserFunctionName(const QString& name);
