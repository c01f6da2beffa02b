// The settings file "config.ini" as start-up and the language commands read and write it. Writing the language
// key must make it read back as written and leave every other key's value as it was.
#include "config/model/ConfigIni.h"
#include "platform/ProfileFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QStringList>

namespace {

QStringList Colours(const ProfileFile& file) {
    QStringList colours;
    for (const ConfigIni::ColorKey& key : ConfigIni::kColorKeys)
        colours << file.GetString(ConfigIni::kItemColorSection, QLatin1String(key.key), QStringLiteral("none"));
    return colours;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    ProfileFile file(Fuzz::WriteScratchFile(QStringLiteral("config.ini"), Fuzz::Bytes(data, size)));
    file.GetString(ConfigIni::kLangSection, ConfigIni::kLangKey, ConfigIni::kDefaultLang);
    const QStringList colours = Colours(file);
    const QString language = QStringLiteral("Dovatel");
    if (!file.WriteString(ConfigIni::kLangSection, ConfigIni::kLangKey, language))
        return 0;
    if (file.GetString(ConfigIni::kLangSection, ConfigIni::kLangKey) != language)
        Fuzz::Fail("the language written does not read back");
    if (Colours(file) != colours)
        Fuzz::Fail("writing the language changed a colour");
    return 0;
}
