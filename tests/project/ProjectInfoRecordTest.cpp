/*
 * Pins down the fixed-size project info record. FromSetting builds it from a ProjectSettingValues,
 * ToBytes lays it out, and FromBytes reads it back. ScramblePassword and RecoverPassword hide and
 * restore the upload password block. The first 25 bytes hold version, date and digest, byte 25
 * holds the upload flag, and the 64 bytes after it hold the password area, 90 bytes in all.
 */
#include "project/ProjectInfoRecord.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// Version, date and digest are fixed, so only the password and the upload flag vary between cases.
ProjectSettingValues Setting(const QString& password, bool allowUpload) {
    ProjectSettingValues setting;
    setting.Version = 0x1234;
    setting.Date = {2024, 5, 6, 7, 8, 9};
    setting.Md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    setting.UploadPassword = password;
    setting.AllowUpload = allowUpload;
    return setting;
}

// Copies the record's array into a QByteArray so the checks can use left and mid.
QByteArray Bytes(const std::array<uint8_t, ProjectInfoRecord::kSize>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

TEST(ProjectInfoRecord, LaysOutVersionDateDigestAndUploadFlag) {
    const QByteArray bytes = Bytes(ProjectInfoRecord::FromSetting(Setting(QStringLiteral("592613"), false)).ToBytes());
    EXPECT_EQ(bytes.left(25), QByteArray::fromHex("3412e807050607080930313233343536373839616263646566"));
    // With upload off, the 65 bytes after the header are all zero, the flag included.
    EXPECT_EQ(bytes.mid(25), QByteArray(65, '\0'));
}

TEST(ProjectInfoRecord, HidesTheFirstSixteenPasswordBytesOnlyWhenUploadIsAllowed) {
    const struct {
        QString password;
        bool allowUpload;
        QString recovered;
    } cases[] = {
        {QStringLiteral("592613"), true, QStringLiteral("592613")},
        {QStringLiteral("abcdefghijklmnopqrst"), true, QStringLiteral("abcdefghijklmnop")},
        {QStringLiteral("温度计"), true, QStringLiteral("温度计")},
        {QStringLiteral("592613"), false, QString()},
    };
    // A twenty-character password comes back cut to its first sixteen characters. With upload off
    // nothing is stored, so the password read back is empty.
    for (const auto& c : cases) {
        const ProjectInfoRecord record = ProjectInfoRecord::FromSetting(Setting(c.password, c.allowUpload));
        const auto bytes = record.ToBytes();
        EXPECT_EQ(bytes[25], c.allowUpload ? 1 : 0);
        const ProjectInfoRecord read = ProjectInfoRecord::FromBytes(bytes);
        EXPECT_EQ(read.UploadPassword(), c.recovered) << c.password.toStdString();
        EXPECT_EQ(read.Version, 0x1234);
        EXPECT_EQ(read.Date.Year, 2024);
        EXPECT_EQ(read.Date.Second, 9);
        if (!c.allowUpload) {
            EXPECT_EQ(Bytes(bytes).mid(26), QByteArray(64, '\0'));
        }
    }
}

TEST(ScramblePassword, EveryPasswordByteComesBackWhateverTheFiller) {
    UploadPasswordBytes password{};
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] = static_cast<uint8_t>(0xF0 + i);
    // Repeats the round trip over several calls in case the filler differs from call to call.
    // Bytes from 0xF0 upward all have the high bit set.
    for (int round = 0; round < 20; ++round) {
        UploadPasswordBlock block{};
        ScramblePassword(password, block);
        EXPECT_EQ(RecoverPassword(block), password);
    }
}
