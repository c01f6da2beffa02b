/*
 * Reads the default upload password from config.ini in the program folder, falling back to the
 * built-in value when the key is absent.
 */
#include "project/base/DefaultUploadPassword.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

QString DefaultUploadPassword() {
    return ProfileFile(ProgramFolder::File(QStringLiteral("config.ini")))
        .GetString(QStringLiteral("Upload"), QStringLiteral("DefaultPassword"), QStringLiteral("592613"));
}
