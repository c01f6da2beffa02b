/*
 * Streams a text list as a 16-bit count followed by the archive strings.
 */
#include "ladder/TextListStream.h"

#include "platform/Archive.h"
#include "platform/ArchiveException.h"

#include <limits>

void TextListStream::Write(CArchive& ar, const QStringList& texts) {
    // The count would not fit in 16 bits, so nothing is written at all.
    if (texts.size() > std::numeric_limits<quint16>::max())
        throw CArchiveException(CArchiveException::Cause::Refused, QStringLiteral("more than 65535 texts"));
    ar.WriteUInt16(quint16(texts.size()));
    for (const QString& text : texts)
        ar << text;
}

void TextListStream::Read(CArchive& ar, QStringList& texts) {
    // Cleared first, so reading replaces the list rather than appending to it.
    texts.clear();
    for (quint16 count = ar.ReadUInt16(); count > 0; --count)
        texts.append(ar.ReadString());
}
