/*
 * Stores and reads back only the two histories and the direction; the texts and the option flags
 * are not part of the stream.
 */
#include "ladder/CReplaceInfo.h"

#include "ladder/TextListStream.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL_CLASS(CReplaceInfo, CObject, 0)

void CReplaceInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        TextListStream::Write(ar, findHistory);
        TextListStream::Write(ar, replaceHistory);
        ar.WriteUInt16(direction);
    } else {
        TextListStream::Read(ar, findHistory);
        TextListStream::Read(ar, replaceHistory);
        direction = ar.ReadUInt16();
    }
}
