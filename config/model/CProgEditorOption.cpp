/*
 * Archives displayMode then displayFlags; loading must read them back in the same order.
 */
#include "config/model/CProgEditorOption.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL_CLASS(CProgEditorOption, CObject, 0)

void CProgEditorOption::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << displayMode << displayFlags;
    else
        ar >> displayMode >> displayFlags;
}
