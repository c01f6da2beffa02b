#pragma once
#include <QString>

// The folder of the running program with a trailing separator; empty when it cannot be found.
QString GetProgramDirWithBackslash();
