/*
 * Writes a zero count when storing. On loading, it accepts only a zero count and throws a
 * bad-class archive exception otherwise.
 */
#include "project/AbsentCollection.h"

#include "platform/Archive.h"

namespace AbsentCollection {

void Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(0);
        return;
    }
    if (ar.ReadCount() != 0)
        throw CArchiveException(CArchiveException::Cause::BadClass,
                                QStringLiteral("The project file holds a collection this program cannot read."));
}

} // namespace AbsentCollection
