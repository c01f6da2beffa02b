#include "project/base/DefaultUploadPassword.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DefaultUploadPassword, ComesFromTheSettingsFileOrTheBuiltInValue) {
    const struct {
        const char* config; // null: no config.ini
        QString password;
    } cases[] = {
        {nullptr, QStringLiteral("592613")},
        {"[LANG]\r\nLANG=Pelmira\r\n", QStringLiteral("592613")},
        {"[LANG]\r\nLANG=Pelmira\r\n[upload]\r\n  defaultpassword = 4711 \r\n", QStringLiteral("4711")},
        {"[Upload]\nDefaultPassword=\"a b\"\n", QStringLiteral("a b")},
        {"[Other]\nDefaultPassword=1\n[Upload]\nDefaultPassword=\n", QString()},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ProgramFolder::ScopedOverride override(folder.path());
        if (c.config) {
            QFile file(folder.filePath(QStringLiteral("config.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.config);
        }
        EXPECT_EQ(DefaultUploadPassword(), c.password) << (c.config ? c.config : "none");
    }
}
