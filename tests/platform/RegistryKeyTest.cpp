/*
 * Checks a settings store that keeps each key's values in its own file, under a folder named by
 * the key's first name inside a base folder. Integers, strings and byte arrays written by one
 * instance are read back by a second instance over the same file. A value that is missing or
 * stored as another type gives the caller's default. A write whose folder cannot be created
 * returns false.
 */
#include "platform/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RegistryKey, RoundTripsValuesInItsOwnFile) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // The zero bytes inside check that a binary value comes back byte for byte and is not cut at
    // the first zero.
    const QByteArray placement("\x2c\x00\x00\x00\xff\x01", 6);
    {
        // The inner scope ends this instance before the next one opens, so the values read below
        // can only come from the file.
        RegistryKey key("TessaroCHS", "Tessaro", base.path());
        EXPECT_EQ(key.FilePath(), base.filePath("TessaroCHS/Tessaro.conf"));
        EXPECT_TRUE(key.WriteInt("Settings", "ApplicationLook", 32830));
        EXPECT_TRUE(key.WriteString("Recent File List", "File1", QString::fromUtf8("/home/用户/a b.szp")));
        EXPECT_TRUE(key.WriteBinary("Settings\\MainFrame", "WindowPlacement", placement));
        EXPECT_TRUE(QFile::exists(key.FilePath())) << "each write reaches the file";
    }
    const RegistryKey again("TessaroCHS", "Tessaro", base.path());
    EXPECT_EQ(again.GetInt("Settings", "ApplicationLook", 0), 32830);
    EXPECT_EQ(again.GetString("Recent File List", "File1"), QString::fromUtf8("/home/用户/a b.szp"));
    // The group was written with a backslash and is read with a forward slash, so both separators
    // must name the same group.
    EXPECT_EQ(again.GetBinary("Settings/MainFrame", "WindowPlacement"), placement);

    const RegistryKey english("TessaroENG", "Tessaro", base.path());
    EXPECT_EQ(english.GetInt("Settings", "ApplicationLook", 32826), 32826) << "each language keeps its own values";
}

TEST(RegistryKey, MissingOrMistypedValuesGiveDefaults) {
    QTemporaryDir base;
    RegistryKey key("TessaroCHS", "Tessaro", base.path());
    // A default given for a missing string is returned as it stands.
    EXPECT_EQ(key.GetString("Settings", "None", "dflt"), QStringLiteral("dflt"));
    EXPECT_EQ(key.GetInt("Settings", "None", -7), -7);
    EXPECT_TRUE(key.GetBinary("Settings", "None").isEmpty());
    ASSERT_TRUE(key.WriteString("Settings", "ApplicationLook", "blue"));
    // A stored string that is not a number gives the default rather than zero.
    EXPECT_EQ(key.GetInt("Settings", "ApplicationLook", 32830), 32830);
}

TEST(RegistryKey, ReportsAnUnwritableStore) {
    QTemporaryDir base;
    // A plain file sits where the key's folder must go, so creating the folder fails and the write
    // below has nowhere to go.
    QFile blocker(base.filePath("TessaroCHS"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the key's folder belongs";
    blocker.close();
    RegistryKey key("TessaroCHS", "Tessaro", base.path());
    EXPECT_FALSE(key.WriteInt("Settings", "ApplicationLook", 32830));
}
