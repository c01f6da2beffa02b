#pragma once

class CArchive;
class CProjectManager;

// The project document an archive reads or writes (see CArchive::SetDocument), or null.
CProjectManager* ArchiveProject(const CArchive& ar);

// The format version the archive's data is in: its document's (the file's while a file is read), otherwise the
// current one.
int ArchiveFormatVersion(const CArchive& ar);
