/*
 * Checks that ArchivePassword reads the ArchivePassword key from the Upload section of config.ini
 * in the program folder. Section and key match regardless of case and the value is trimmed. The
 * built-in value is used when the file is missing, the key is absent or the value is empty.
 */
#include "project/base/ArchivePassword.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ArchivePassword, ComesFromTheSettingsFileOrTheBuiltInValue) {
    const struct {
        const char* config; // null: no config.ini
        QString password;
    } cases[] = {
        {nullptr, QStringLiteral("qzrt7395")},
        {"[Upload]\r\nDefaultPassword=4711\r\n", QStringLiteral("qzrt7395")},
        {"[upload]\r\n archivepassword = Lk92x7 \r\n", QStringLiteral("Lk92x7")},
        {"[Upload]\nArchivePassword=\n", QStringLiteral("qzrt7395")},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        // Each case gets its own folder and override, so no case sees another case's config.ini.
        ProgramFolder::ScopedOverride override(folder.path());
        if (c.config) {
            QFile file(folder.filePath(QStringLiteral("config.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.config);
        }
        EXPECT_EQ(ArchivePassword(), c.password) << (c.config ? c.config : "none");
    }
}
