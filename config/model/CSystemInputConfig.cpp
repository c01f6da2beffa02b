/*
 * Stores both input integers always; files of format version 0 leave them unchanged.
 */
#include "config/model/CSystemInputConfig.h"

#include "platform/Archive.h"

void CSystemInputConfig::Serialize(CArchive& ar, int projectVersion) {
    if (ar.IsStoring())
        ar << first << second;
    else if (projectVersion > 0)
        ar >> first >> second;
}
