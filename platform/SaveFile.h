#pragma once

class QSaveFile;

// Ends an atomic save: the data must reach the device before the new file replaces the old one. A short
// write on a full device shows only as a failed flush, which QSaveFile::commit() does not report. On any
// failure the old file stays as it was and the temporary file is discarded.
bool CommitSaveFile(QSaveFile& file);
