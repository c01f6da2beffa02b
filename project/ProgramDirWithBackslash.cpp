/*
 * Adds a trailing "/" to the program folder; an unknown folder stays empty.
 */
#include "project/ProgramDirWithBackslash.h"

#include "platform/ProgramFolder.h"

QString GetProgramDirWithBackslash() {
    const QString folder = ProgramFolder::Path();
    return folder.isEmpty() ? QString() : folder + u'/';
}
