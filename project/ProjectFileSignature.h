#pragma once
#include <QByteArrayView>
#include <QString>

// The text every project file opens with, whatever its format version.
namespace ProjectFileSignature {

// The longest the signature can be stored: the archive string's Unicode marker, its longest length prefix and
// the text.
constexpr qsizetype kLongestStored = 20;

QString Text();
// Whether a file that begins with `head` opens with the signature, read as the project reader reads it (either
// string form, any length prefix).
bool Opens(QByteArrayView head);

} // namespace ProjectFileSignature
