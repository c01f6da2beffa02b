/*
 * Checks ProfileFile, which reads and writes an INI-style settings file by section and key.
 * Section and key names are matched without regard to case or surrounding spaces. Values are
 * trimmed, lose a pair of quotes, are cut to MaxValueLength and fall back to a default. Writes
 * replace a key's line in place, add a key at the end of its section or a section at the end of
 * the file, and keep the file's line feeds and byte order mark. A GBK file is rewritten as UTF-8.
 * Refused names and failed writes leave the file as it was. Each test works in its own temporary
 * folder.
 */
#include "platform/ProfileFile.h"

#include "platform/TextCodec.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UnprivilegedScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// symblecolor appears twice, with different case and spacing, and the first one wins: 0xff, not
// 0x1. NoEquals has no '=', so it is no key. The text ends without a line break.
const QByteArray Settings = "; ladder colours below\r\n"
                            "[LANG]\r\n"
                            "LANG = Pelmira \r\n"
                            "\r\n"
                            "[ItemColor]\r\n"
                            "ProgTitleColor=0x8000\r\n"
                            "  symblecolor  =  0xff  \r\n"
                            "SymbleColor=0x1\r\n"
                            "Empty=\r\n"
                            "NoEquals\r\n"
                            "Quoted=\"a b\"\r\n"
                            "OneQuote='x\r\n"
                            "; trailing comment\r\n"
                            "\r\n"
                            "[Numbers]\r\n"
                            "Hex=0x8000\r\n"
                            "Lead=12abc\r\n"
                            "Neg=-5\r\n"
                            "Text=abc\r\n"
                            "Blank=   \r\n"
                            "UpperHex= 0X1f";

// Read and enter for everyone: the unprivileged test user keeps root's groups.
constexpr QFile::Permissions ReadAndEnter =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Everyone may read and enter the folder, so the unprivileged user of UnprivilegedScope
        // can reach it, while only the owner may write.
        QFile::setPermissions(m_dir.path(), ReadAndEnter | QFile::WriteOwner);
    }

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // The QFile closes as the function returns, so the bytes are on disk before a ProfileFile
    // reads them.
    QString WriteFixture(const QByteArray& bytes, const QString& name = "config.ini") const {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        // An unreadable file gives <missing>, which no expected contents match.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProfileFileTest, ReadsWithProfileStringRules) {
    const ProfileFile ini(WriteFixture(Settings));
    struct Case {
        const char* section;
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"LANG", "LANG", "x", "Pelmira"},
        {"lang", "Lang", "x", "Pelmira"},
        {"ITEMCOLOR", "SymbleColor", "", "0xff"},
        {" ItemColor ", " ProgTitleColor ", "", "0x8000"},
        {"ItemColor", "Empty", "d", ""},
        {"ItemColor", "Missing", "dflt  ", "dflt"},
        {"ItemColor", "NoEquals", "d", "d"},
        {"ItemColor", "Quoted", "", "a b"},
        {"ItemColor", "OneQuote", "", "'x"},
        {"ItemColor", "LANG", "d", "d"},
        {"Nowhere", "LANG", "d", "d"},
        {"Numbers", "UpperHex", "", "0X1f"},
    };
    // Examples: the default "dflt  " comes back trimmed to "dflt"; an empty value gives "" rather
    // than the default; the key LANG is not found under ItemColor; a single unmatched quote is
    // kept.
    for (const Case& c : cases) {
        EXPECT_EQ(
            ini.GetString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.defaultValue)),
            QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, ReadsIntegers) {
    const ProfileFile ini(WriteFixture(Settings));
    struct Case {
        const char* key;
        int32_t expected;
    } cases[] = {
        {"Hex", 0x8000}, {"Lead", 12}, {"Neg", -5}, {"Text", 0}, {"Blank", 77}, {"Missing", 77}, {"UpperHex", 31},
    };
    // 12abc reads as 12 and abc as 0, while a blank or missing value gives the default 77.
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetInt("Numbers", c.key, 77), c.expected) << c.key;
}

TEST_F(ProfileFileTest, MissingFileGivesDefaults) {
    const ProfileFile ini(PathOf("none.ini"));
    EXPECT_FALSE(ini.Exists());
    EXPECT_EQ(ini.GetString("LANG", "LANG"), QString());
    EXPECT_EQ(ini.GetString("LANG", "LANG", "Pelmira"), QStringLiteral("Pelmira"));
    EXPECT_EQ(ini.GetInt("A", "B", -3), -3);
}

TEST_F(ProfileFileTest, CutsLongValuesAndDefaults) {
    const QByteArray longValue(300, 'v');
    const ProfileFile ini(WriteFixture("[S]\nK=" + longValue + "\n"));
    // The value is cut to MaxValueLength, and so is a longer default.
    EXPECT_EQ(ini.GetString("S", "K"), QString(ProfileFile::MaxValueLength, u'v'));
    EXPECT_EQ(ini.GetString("S", "Other", QString(400, u'd')).size(), ProfileFile::MaxValueLength);
}

TEST_F(ProfileFileTest, ReadsGbkAndRewritesItAsUtf8) {
    const QString chinese = QString::fromUtf8("[中文]\r\n名称=未命名\r\n");
    ProfileFile ini(WriteFixture(TextCodec::ToGbk(chinese)));
    EXPECT_EQ(ini.GetString(QString::fromUtf8("中文"), QString::fromUtf8("名称")), QString::fromUtf8("未命名"));
    // One write re-encodes the whole file as UTF-8, keeps its CRLF lines, and leaves the existing
    // key readable.
    ASSERT_TRUE(ini.WriteString("LANG", "LANG", "Pelmira"));
    EXPECT_EQ(Contents(ini.Path()), (chinese + "[LANG]\r\nLANG=Pelmira\r\n").toUtf8());
    EXPECT_EQ(ini.GetString(QString::fromUtf8("中文"), QString::fromUtf8("名称")), QString::fromUtf8("未命名"));
}

TEST_F(ProfileFileTest, ReplacesAValueInPlace) {
    ProfileFile ini(WriteFixture(Settings));
    ASSERT_TRUE(ini.WriteString("itemcolor", "SYMBLECOLOR", "0x1234"));
    QByteArray expected = Settings;
    // The line is rewritten as key=value with the key spelled as in the file, not as the caller
    // wrote it; only the first match changes, so SymbleColor=0x1 stays.
    expected.replace("  symblecolor  =  0xff  \r\n", "symblecolor=0x1234\r\n");
    EXPECT_EQ(Contents(ini.Path()), expected);
    EXPECT_EQ(ini.GetString("ItemColor", "SymbleColor"), QStringLiteral("0x1234"));
}

TEST_F(ProfileFileTest, AddsAKeyAtTheEndOfItsSection) {
    ProfileFile ini(WriteFixture(Settings));
    ASSERT_TRUE(ini.WriteString("LANG", "Extra", "1"));
    ASSERT_TRUE(ini.WriteString("ItemColor", "AddrColor", "0x0"));
    QByteArray expected = Settings;
    // A new key goes after the section's last line that is not blank, comments included, and
    // before the blank line that separates sections.
    expected.replace("LANG = Pelmira \r\n", "LANG = Pelmira \r\nExtra=1\r\n");
    expected.replace("; trailing comment\r\n", "; trailing comment\r\nAddrColor=0x0\r\n");
    EXPECT_EQ(Contents(ini.Path()), expected);
}

TEST_F(ProfileFileTest, AddsASectionAtTheEndOfTheFile) {
    ProfileFile ini(WriteFixture(Settings));
    ASSERT_TRUE(ini.WriteString("New", "Key", " spaced value "));
    // Settings ends without a line break, so one is added before the new section; the value is
    // written with its spaces but read back trimmed.
    EXPECT_EQ(Contents(ini.Path()), Settings + "\r\n[New]\r\nKey= spaced value \r\n");
    EXPECT_EQ(ini.GetString("new", "key"), QStringLiteral("spaced value"));
}

TEST_F(ProfileFileTest, CreatesAMissingFileInWriteOrder) {
    ProfileFile ini(PathOf("config.ini"));
    ASSERT_TRUE(ini.WriteString("LANG", "LANG", "Pelmira"));
    for (const char* key : {"ProgTitleColor", "NetworkTitleColor", "NetworkCommentColor", "SymbleColor"})
        ASSERT_TRUE(ini.WriteString("ItemColor", key, "0x8000"));
    ASSERT_TRUE(ini.WriteString("ItemColor", "AddrColor", "0x0"));
    EXPECT_TRUE(ini.Exists());
    // A file created by writes has no blank lines between its sections.
    EXPECT_EQ(Contents(ini.Path()), QByteArray("[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0x8000\r\n"
                                               "NetworkTitleColor=0x8000\r\nNetworkCommentColor=0x8000\r\n"
                                               "SymbleColor=0x8000\r\nAddrColor=0x0\r\n"));
}

TEST_F(ProfileFileTest, AWriteThatDoesNotFitOnTheDiskFailsAndKeepsTheFile) {
    const QByteArray old = "[LANG]\r\nLANG=Pelmira\r\n";
    const QString path = WriteFixture(old);
    ProfileFile profile(path);
    bool written = true;
    {
        // A file size limit equal to the old size makes the longer rewrite fail; the old file
        // stays, and no temporary file is left beside it.
        const FileSizeLimit full(old.size());
        written = profile.WriteString(QStringLiteral("ItemColor"), QStringLiteral("ProgTitleColor"),
                                      QStringLiteral("0x00DEDEDE"));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"config.ini"});
}

TEST_F(ProfileFileTest, KeepsLineFeedsAndByteOrderMark) {
    ProfileFile ini(WriteFixture("\xEF\xBB\xBF[A]\nx=1\n[B]\ny=2\n"));
    EXPECT_EQ(ini.GetString("A", "x"), QStringLiteral("1"));
    ASSERT_TRUE(ini.WriteString("A", "z", "3"));
    ASSERT_TRUE(ini.WriteString("C", "w", "4"));
    // The byte order mark and the bare line feeds are kept, including on the lines that were
    // added.
    EXPECT_EQ(Contents(ini.Path()), QByteArray("\xEF\xBB\xBF[A]\nx=1\nz=3\n[B]\ny=2\n[C]\nw=4\n"));
}

TEST_F(ProfileFileTest, RefusesNamesAndValuesThatWouldBreakLines) {
    ProfileFile ini(WriteFixture(Settings));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"LANG", "LANG", "Dovatel\r\n[Injected]"},
        {"LANG", "LANG", "a\nb"},
        {"LANG", "a=b", "1"},
        {"LANG", "[X]", "1"},
        {"LA]NG", "LANG", "1"},
        {"LA\nNG", "LANG", "1"},
        {"", "LANG", "1"},
        {"LANG", " ", "1"},
    };
    // Each case would break the line or section structure: a line break in a value or name, '=' or
    // brackets in a key, ']' in a section, or an empty or blank name.
    for (const Case& c : cases)
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << "/" << c.key;
    EXPECT_EQ(Contents(ini.Path()), Settings);
}

TEST_F(ProfileFileTest, FailedWritesLeaveTheFileAlone) {
    const QString readOnlyFolder = PathOf("ro");
    ASSERT_TRUE(QDir().mkdir(readOnlyFolder));
    const QString inReadOnly = WriteFixture(Settings, "ro/config.ini");
    QFile::setPermissions(readOnlyFolder, ReadAndEnter);
    // The folder is open to all, so only the unreadable file itself stops the write.
    ASSERT_TRUE(QDir().mkdir(PathOf("open")));
    QFile::setPermissions(PathOf("open"), ReadAndEnter | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    const QString unreadable = WriteFixture(Settings, "open/unreadable.ini");
    QFile::setPermissions(unreadable, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    // A path whose parent is a regular file, so no file can be created there.
    const QString underAFile = PathOf("open/unreadable.ini/config.ini");
    {
        UnprivilegedScope unprivileged;
        // The three cases are: a file in a folder that cannot be written, a file that cannot be
        // read in a folder open to all, and a path under a file.
        for (const QString& path : {inReadOnly, unreadable, underAFile}) {
            ProfileFile ini(path);
            EXPECT_FALSE(ini.WriteString("LANG", "LANG", "Dovatel")) << path.toStdString();
        }
        // Reading still works in the folder that cannot be written.
        EXPECT_EQ(ProfileFile(inReadOnly).GetString("LANG", "LANG"), QStringLiteral("Pelmira"));
    }
    EXPECT_EQ(Contents(inReadOnly), Settings);
    EXPECT_EQ(Contents(unreadable), Settings);
    EXPECT_EQ(QDir(readOnlyFolder).entryList(QDir::Files), QStringList{"config.ini"}) << "no temporary left";
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(readOnlyFolder, ReadAndEnter | QFile::WriteOwner);
}
