#pragma once
#include <QStringList>

class CArchive;

// A list of texts in the find and replace streams: a 16-bit count, then the archive strings.
namespace TextListStream {
void Write(CArchive& ar, const QStringList& texts);
// Replaces the list by what the archive holds.
void Read(CArchive& ar, QStringList& texts);
} // namespace TextListStream
