// Writing project files: the bytes this program writes, and a previous file kept whole by every failed write.
#include "project/base/CMD5Checksum.h"
#include "tests/project/ProjectDocumentTest.h"
#include "tests/project/ProjectFixtures.h"
#include "tests/project/WithoutPermissionOverride.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

class ProjectFileWriteTest : public ProjectDocumentTest {
protected:
    // A new project with something in every section this program holds.
    void MakeFilledProject() {
        MakeNewProject(3360);
        CProjectSetting& setting = m_document.GetSetting();
        setting.Version = 42;
        // Line breaks and non-ASCII text make the round trip cover both in the Unicode strings.
        setting.Description = QStringLiteral("第一行\r\n第二行");
        setting.AllowUpload = true;
        auto node = std::make_unique<CAddrMonitorNode>();
        node->Address = QStringLiteral("D10");
        node->Symbol = QStringLiteral("温度");
        node->Width = 32;
        node->DataFormat = 3;
        // Table 3 is the last of the four, so the round trip reaches the end of the watch tables.
        m_document.GetMonitorTables().Tables.GetAt(3)->Nodes.AddTail(std::move(node));
        m_document.GetSoftwareConfig().EditorOption().displayMode = 2;
    }

    // An old project file in a folder of its own.
    QString OldFile(const QByteArray& bytes) {
        // The old file sits alone in its folder, so the tests can show that a failed write leaves
        // no other file beside it.
        QDir(m_work.path()).mkdir(QStringLiteral("folder"));
        return WriteWorkFile(QStringLiteral("folder/old.szp"), bytes);
    }
};

// Written, read into a second document and written again: equal bytes show the read keeps
// everything the write stores.
TEST_F(ProjectFileWriteTest, WriteReadWriteGivesTheSameBytes) {
    MakeFilledProject();
    const QString first = WorkFile(QStringLiteral("first.szp"));
    ASSERT_TRUE(m_document.WriteProjectFile(first));
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_EQ(m_document.GetPath(), first);
    EXPECT_EQ(m_document.GetSetting().Md5, CMD5Checksum::GetFileDigest(first));

    CProjectManager reader;
    // The reader is made current for its own read and write; the scope ends with the test body.
    const ProjectManagerScope current(&reader);
    ASSERT_TRUE(reader.ReadProjectFile(first));
    EXPECT_EQ(reader.GetSetting().Description, m_document.GetSetting().Description);
    EXPECT_EQ(reader.GetMonitorTables().Tables.GetAt(3)->Nodes.GetHead()->Symbol, "温度");
    const QString second = WorkFile(QStringLiteral("second.szp"));
    ASSERT_TRUE(reader.WriteProjectFile(second));

    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

// A small file's digest is worked out at once, a large one's on a thread of its own: both are the file's.
TEST_F(ProjectFileWriteTest, DigestIsTheFilesWhateverItsSize) {
    MakeFilledProject();
    for (const qsizetype descriptionLength : {10, 200 * 1024}) {
        SCOPED_TRACE(descriptionLength);
        m_document.GetSetting().Description = QString(descriptionLength, QLatin1Char('x'));
        const QString path = WorkFile(QStringLiteral("digest.szp"));
        ASSERT_TRUE(m_document.WriteProjectFile(path));
        EXPECT_EQ(m_document.GetSetting().Md5, CMD5Checksum::GetFileDigest(path));

        CProjectManager reader;
        const ProjectManagerScope current(&reader);
        ASSERT_TRUE(reader.ReadProjectFile(path));
        EXPECT_EQ(reader.GetSetting().Md5, CMD5Checksum::GetFileDigest(path));
        // The file must be larger than the description's character count, showing the long text
        // really went into the file.
        EXPECT_GT(QFileInfo(path).size(), descriptionLength);
    }
}

// The fixture lays out version 10 exactly as this program writes it, so reading it and writing it
// again changes no byte.
TEST_F(ProjectFileWriteTest, AFileReadIsWrittenBackByteForByte) {
    const QByteArray fixture = ProjectFixtures::CurrentFile();
    ASSERT_TRUE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("in.szp"), fixture)));
    const QString out = WorkFile(QStringLiteral("out.szp"));
    ASSERT_TRUE(m_document.WriteProjectFile(out));
    EXPECT_EQ(ReadFile(out), fixture);
}

TEST_F(ProjectFileWriteTest, EditorsHandBackTheirTextBeforeTheWrite) {
    QStringList log;
    m_document.SetExtension(std::make_unique<RecordingExtension>(log));
    MakeNewProject(3120);
    // Drops what making the project logged, so only the write's calls are compared.
    log.clear();
    ASSERT_TRUE(m_document.WriteProjectFile(WorkFile(QStringLiteral("a.szp"))));
    EXPECT_EQ(m_shell.commits, 1);
    // Every section is stored and the user files completed after, following the single hand-back
    // counted above.
    EXPECT_EQ(log, QStringList({"store units", "store cfiles", "store insts", "complete"}));
}

TEST_F(ProjectFileWriteTest, ReadOnlyFolderKeepsTheOldFile) {
    const QByteArray old = ProjectFixtures::CurrentFile();
    const QString path = OldFile(old);
    MakeFilledProject();
    const QString folder = QFileInfo(path).path();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    bool written = true;
    {
        const WithoutPermissionOverride asUser;
        // The probe shows the folder really refuses new files under asUser; otherwise the test
        // would prove nothing.
        ASSERT_FALSE(QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly));
        written = m_document.WriteProjectFile(path);
    }
    // Write permission is given back so that the temporary folder can be removed when the test
    // ends.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(m_document.IsModified());
    // Only the old file remains: the failed write left no partial or temporary file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.szp"});
}

TEST_F(ProjectFileWriteTest, FailingDeviceKeepsTheOldFile) {
    const QByteArray old = ProjectFixtures::CurrentFile();
    const QString path = OldFile(old);
    MakeFilledProject();
    bool written = true;
    {
        // With this 64-byte limit in force, the filled project cannot be written whole.
        const FileSizeLimit full(64);
        written = m_document.WriteProjectFile(path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"old.szp"});
}

// User instructions whose storing fails with an error of their own, not an archive error.
class FailingExtension : public RecordingExtension {
public:
    using RecordingExtension::RecordingExtension;
    // Only storing fails; loading still goes through the recording base.
    void SerializeUserInstructions(CArchive& ar) override {
        if (ar.IsStoring())
            throw std::runtime_error("instruction source missing");
        RecordingExtension::SerializeUserInstructions(ar);
    }
};

// An exception that is not an archive error must still count as a failed write, with the old file
// kept and the document still modified.
TEST_F(ProjectFileWriteTest, AnyErrorWhileWritingKeepsTheOldFile) {
    const QByteArray old = ProjectFixtures::CurrentFile();
    const QString path = OldFile(old);
    MakeFilledProject();
    QStringList log;
    m_document.SetExtension(std::make_unique<FailingExtension>(log));

    EXPECT_FALSE(m_document.WriteProjectFile(path));
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"old.szp"});
}

TEST_F(ProjectFileWriteTest, ReadOnlyProjectFileOpensForReading) {
    const QString path = OldFile(ProjectFixtures::CurrentFile());
    // Owner read permission only: opening a project must not ask for write access.
    QFile::setPermissions(path, QFile::ReadOwner);
    const WithoutPermissionOverride asUser;
    EXPECT_TRUE(m_document.ReadProjectFile(path));
}

TEST_F(ProjectFileWriteTest, ClosedProjectIsNotWritten) {
    const QString path = WorkFile(QStringLiteral("closed.szp"));
    // No project was made or read, so nothing is written and no file is created.
    EXPECT_FALSE(m_document.WriteProjectFile(path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
