#pragma once
#include <QByteArray>

// The seed writer (MakeSeeds.cpp): a seed file of a target's corpus, and the seeds of the PLC targets.
void WriteSeed(const char* target, const char* name, const QByteArray& bytes);
void WritePlcSeeds();
