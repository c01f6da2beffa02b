/*
 * Locates config.ini in the program folder and writes its default language and colour entries.
 */
#include "config/model/ConfigIni.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

namespace ConfigIni {

QString Path() {
    return ProgramFolder::File(QStringLiteral("config.ini"));
}

bool WriteDefaults(ProfileFile& file, Writer writer) {
    bool written = file.WriteString(kLangSection, kLangKey, kDefaultLang);
    for (const ColorKey& key : kColorKeys)
        written =
            file.WriteString(kItemColorSection, QString::fromLatin1(key.key), DefaultColor(key, writer)) && written;
    return written;
}

} // namespace ConfigIni
