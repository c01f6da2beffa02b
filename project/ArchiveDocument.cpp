/*
 * Finds the project document attached to an archive by dynamic cast. A missing or non-project
 * document yields null and the current format version.
 */
#include "project/ArchiveDocument.h"

#include "platform/Archive.h"
#include "project/CProjectManager.h"

CProjectManager* ArchiveProject(const CArchive& ar) {
    return dynamic_cast<CProjectManager*>(ar.GetDocument());
}

int ArchiveFormatVersion(const CArchive& ar) {
    const CProjectManager* document = ArchiveProject(ar);
    return document ? document->GetFormatVersion() : CProjectManager::kFormatVersion;
}
