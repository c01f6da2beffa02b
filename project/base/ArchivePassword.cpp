/*
 * Reads the archive password from the program folder's configuration file, and falls back to the
 * built-in default when the key is missing or its value is empty.
 */
#include "project/base/ArchivePassword.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

QString ArchivePassword() {
    const QString standard = QStringLiteral("qzrt7395");
    const QString password = ProfileFile(ProgramFolder::File(QStringLiteral("config.ini")))
                                 .GetString(QStringLiteral("Upload"), QStringLiteral("ArchivePassword"), standard);
    return password.isEmpty() ? standard : password;
}
