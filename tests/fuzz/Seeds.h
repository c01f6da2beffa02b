#pragma once
#include <QByteArray>

// The seed writer (MakeSeeds.cpp): a seed file of a target's corpus, the seeds of the PLC targets, and the upload's
// archives (written before the PLC's, whose upload takes one of them).
void WriteSeed(const char* target, const char* name, const QByteArray& bytes);
void WritePlcSeeds();
void WriteUploadArchiveSeeds();
