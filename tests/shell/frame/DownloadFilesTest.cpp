#include "shell/DownloadFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Writes a file with the given last-modified time (seconds after a fixed moment); a negative age writes none.
void PlaceFile(const QString& path, int age) {
    if (age < 0)
        return;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Written out first, so closing the file does not set the time again.
    ASSERT_TRUE(file.flush());
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc());
    ASSERT_TRUE(file.setFileTime(base.addSecs(age), QFileDevice::FileModificationTime));
}

TEST(DownloadFilesTest, BuildsUnlessThePackageIsNewerThanTheSavedProject) {
    const struct {
        const char* name;
        bool modified;
        int projectAge; // -1: no file
        int packageAge;
        bool build;
    } cases[] = {
        {"package newer", false, 10, 20, false},
        {"modified", true, 10, 20, true},
        {"package missing", false, 10, -1, true},
        {"project file missing", false, -1, 20, true},
        {"equal times", false, 20, 20, true},
        {"project newer", false, 30, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const DownloadFiles files{folder.filePath(QStringLiteral("plant/plant.szd")),
                                  folder.filePath(QStringLiteral("plant.szp"))};
        PlaceFile(files.projectFilePath, c.projectAge);
        PlaceFile(files.packagePath, c.packageAge);
        EXPECT_EQ(files.NeedsBuild(c.modified), c.build);
    }
}

} // namespace
