#include "project/base/OemText.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A device that takes at most a fixed number of bytes in all, like a disk that fills up.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override {
        if (m_room == 0)
            return -1;
        const qint64 taken = std::min(length, m_room);
        m_room -= taken;
        return taken;
    }

private:
    qint64 m_room;
};

} // namespace

TEST(OemText, WritesGbkBytesWithoutTerminator) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteOemText(QStringLiteral("a中文\r\n"), buffer));
    EXPECT_TRUE(WriteOemText(QString(), buffer));
    EXPECT_EQ(buffer.data(), QByteArray("a\xd6\xd0\xce\xc4\r\n"));
}

TEST(OemText, ShortAndFailedWritesAreReported) {
    FillingDevice device(3);
    EXPECT_FALSE(WriteOemText(QStringLiteral("abcd"), device));
    EXPECT_FALSE(WriteOemText(QStringLiteral("e"), device));
}

TEST(OemText, FullDiskIsReported) {
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(WriteOemText(QStringLiteral("int main;"), full));
    // The file keeps its error, so later writes fail as well.
    EXPECT_FALSE(WriteOemText(QString(), full));
}
