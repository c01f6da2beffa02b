#pragma once
#include <QString>

// Character and name rules of user instructions, whose names become C identifiers.

// 'A'-'Z' and 'a'-'z' only.
bool IsAsciiLetter(char16_t c);

// A C identifier of ASCII letters, digits and '_' that is no C keyword (compared with case) and does not
// begin with "INST_", the prefix of the run-time library's functions.
bool IsValidInstName(const QString& name);
