#pragma once
#include <QList>
#include <QStringView>
#include <cstdint>
#include <optional>

// Value texts of the model catalogs and their numbers. Every comparison is exact and case-sensitive.

// One ID: the text trimmed of blanks when it is an optional sign and decimal digits and nothing else (an
// empty text counts as 0); otherwise nothing.
std::optional<int32_t> WholeNumberOf(QStringView text);

// Comma-separated IDs, read from the left until the first entry that is not a whole number.
// "1, 2,5" gives 1, 2, 5; "1,,2" gives 1, 2; "1,x,2" gives 1; "3," gives 3; an empty entry counts as 0.
QList<int32_t> ParseIdList(QStringView text);

// A flag attribute: true exactly for "true".
bool IsTrueText(QStringView text);

// "Contact" 1, "Box" 2, "Coil" 3, else 0.
int32_t WireTypeOfText(QStringView text);
// "BIT" 1, "BYTE" 8, "WORD" 16, "DWORD" 32, else 16.
int32_t DataWidthOfText(QStringView text);
// "signed", "unsigned", "float", "bcd", "bin", "hex" give their DataFormatCode, else signed.
int32_t DataTypeOfText(QStringView text);
// "S" 1 (source), "D" 2 (destination); any other text keeps the current direction.
int32_t DirectionOfText(QStringView text, int32_t current);
