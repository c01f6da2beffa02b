/*
 * Checks the upload and archive passwords read from config.ini in the program folder, falling back
 * to a built-in value when the file or key is missing. Each case writes its own file and points
 * ProgramFolder at it.
 */
#include "project/base/DefaultUploadPassword.h"
#include "project/base/ArchivePassword.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SettingCase {
    const char* config; // null: no config.ini
    QString value;
};

// Each case's value of the setting read with the case's config.ini in a program folder of its own.
void ExpectSettings(QString (*setting)(), std::initializer_list<SettingCase> cases) {
    for (const SettingCase& c : cases) {
        // A fresh folder per case keeps one case's config.ini from reaching the next, and the
        // override lasts only for this iteration.
        QTemporaryDir folder;
        ProgramFolder::ScopedOverride override(folder.path());
        if (c.config) {
            QFile file(folder.filePath(QStringLiteral("config.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.config);
        }
        EXPECT_EQ(setting(), c.value) << (c.config ? c.config : "none");
    }
}

} // namespace

TEST(DefaultUploadPassword, ComesFromTheSettingsFileOrTheBuiltInValue) {
    // Section and key names match in any case and the value is trimmed. A key under another
    // section is ignored, and an empty value gives an empty password.
    ExpectSettings(&DefaultUploadPassword,
                   {
                       {nullptr, QStringLiteral("592613")},
                       {"[LANG]\r\nLANG=Pelmira\r\n", QStringLiteral("592613")},
                       {"[LANG]\r\nLANG=Pelmira\r\n[upload]\r\n  defaultpassword = 4711 \r\n", QStringLiteral("4711")},
                       {"[Upload]\nDefaultPassword=\"a b\"\n", QStringLiteral("a b")},
                       {"[Other]\nDefaultPassword=1\n[Upload]\nDefaultPassword=\n", QString()},
                   });
}

TEST(ArchivePassword, ComesFromTheSettingsFileOrTheBuiltInValueButIsNeverEmpty) {
    // Here an empty value falls back to the built-in one, and the DefaultPassword key does not
    // count.
    ExpectSettings(&ArchivePassword, {
                                         {nullptr, QStringLiteral("qzrt7395")},
                                         {"[Upload]\r\nDefaultPassword=4711\r\n", QStringLiteral("qzrt7395")},
                                         {"[upload]\r\n archivepassword = Lk92x7 \r\n", QStringLiteral("Lk92x7")},
                                         {"[Upload]\nArchivePassword=\n", QStringLiteral("qzrt7395")},
                                     });
}
