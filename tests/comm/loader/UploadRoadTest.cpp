// The upload road on every link: the project comes back byte for byte, and every failure ends in message 789
// with the chosen file untouched and nothing left or written outside the road's temporary folder.
#include "comm/LoaderStrings.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "project/base/ArchivePassword.h"
#include "tests/comm/loader/CraftedGzip.h"
#include "tests/comm/loader/CraftedTar.h"
#include "tests/comm/loader/CraftedZip.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

using namespace plcsim;
using namespace LoaderStrings;
using Kind = SimulatedPlcLink::Kind;

namespace {

const QString kPassword = QStringLiteral("592613");
const QByteArray kOldTarget = "the file the user chose, as it was";

// A project file of a format version newer than this program reads: the upload brings it back all the same.
QByteArray ProjectFile() {
    QRandomGenerator random(109);
    QByteArray bytes(1500, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return LoaderPackage::ProjectFile(11, bytes);
}

// The archive of ProjectFile() as the build packs it.
const QByteArray& PackedProject() {
    static const QByteArray archive = [] {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        LoaderPackage package;
        package.AddArchiveOf(ProjectFile());
        return package.Section(PackageHeader::ProjectArchive);
    }();
    return archive;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An upload bench: the PLC keeps an archive, temporary folders go to a folder the test watches, and the file the
// user chooses exists with content of its own.
class UploadRoadTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(TemporaryFolder()));
        m_previousTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", TemporaryFolder().toLocal8Bit());
        WriteFile(Target(), kOldTarget);
    }
    void TearDown() override { qputenv("TMPDIR", m_previousTmpDir); }

    QString TemporaryFolder() const { return bench.WorkPath(QStringLiteral("tmp")); }
    QString Target() const { return bench.WorkPath(QStringLiteral("back.szp")); }
    QStringList LeftInTemporaryFolder() const {
        return QDir(TemporaryFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    void Store(const QByteArray& archive, const QByteArray& password = kPassword.toLatin1()) {
        bench.Sim().update([&](PlcState& s) {
            s.archive = archive;
            s.uploadAllowed = true;
            s.uploadPassword = password;
        });
    }
    // Answers the save dialog with the target and the password prompt with `password`.
    void ChooseTargetAndPassword(const QString& password = kPassword) {
        prompts.AnswerFileDialog(Target());
        bench.Panel().AddPassword(password);
    }
    // The road failed with message 789 and left no trace.
    void ExpectFailedCleanly() {
        ASSERT_FALSE(prompts.Shown().isEmpty());
        EXPECT_EQ(prompts.Shown().last().text, "上传文件失败！");
        EXPECT_EQ(prompts.Shown().last().Icon(), unsigned(MB_ICONERROR));
        EXPECT_EQ(prompts.Shown().last().caption, "Tessaro");
        EXPECT_EQ(ReadFile(Target()), kOldTarget);
        EXPECT_TRUE(LeftInTemporaryFolder().isEmpty()) << LeftInTemporaryFolder().join(' ').toStdString();
    }

    LoaderBench bench{GetParam()};
    ScriptedPrompts prompts;
    QByteArray m_previousTmpDir;
};

} // namespace

TEST_P(UploadRoadTest, DownloadedProjectComesBackByteForByte) {
    bench.Sim().update([](PlcState& s) {
        s.deviceId = LoaderPackage::kDeviceId;
        s.systemVersion = 30;
    });
    bench.Package().AllowUpload(kPassword);
    bench.Package().AddArchiveOf(ProjectFile());
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();
    ASSERT_NE(bench.Sim().state().section(13), nullptr);

    ChooseTargetAndPassword();
    prompts.AnswerMessageBox(IDYES);
    EXPECT_EQ(bench.RunUpload(), Target());

    EXPECT_EQ(ReadFile(Target()), ProjectFile());
    const ShownPrompt& save = prompts.Shown()[1];
    EXPECT_EQ(save.kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(save.fileMode, FileDialogMode::Save);
    EXPECT_EQ(save.filter, "Project File (*.szp)|*.szp||");
    EXPECT_EQ(save.defaultExtension, "szp");
    const ShownPrompt& question = prompts.Shown().last();
    EXPECT_EQ(question.text, QStringLiteral("工程上载成功，路径为%1，是否打开？").arg(Target()));
    EXPECT_EQ(question.style, unsigned(MB_YESNO | MB_ICONQUESTION));
    const QStringList statuses = bench.Panel().Statuses();
    EXPECT_TRUE(statuses.contains("上传用户工程文件:"));
    EXPECT_EQ(statuses.last(), "上传用户工程文件成功！");
    EXPECT_TRUE(LeftInTemporaryFolder().isEmpty());
}

TEST_P(UploadRoadTest, NoToTheLastQuestionKeepsTheFileAndOpensNothing) {
    Store(PackedProject());
    ChooseTargetAndPassword();
    prompts.AnswerMessageBox(IDNO);
    EXPECT_TRUE(bench.RunUpload().isEmpty());
    EXPECT_EQ(ReadFile(Target()), ProjectFile());
}

TEST_P(UploadRoadTest, LongPasswordIsCutToSixteenCodePageBytes) {
    const QString password = QStringLiteral("密码密码密码密码密码密码密码密码");
    Store(PackedProject(), TextCodec::ToOem(password).left(16));
    ChooseTargetAndPassword(password);
    prompts.AnswerMessageBox(IDNO);
    bench.RunUpload();
    EXPECT_EQ(ReadFile(Target()), ProjectFile());
}

TEST_P(UploadRoadTest, WrongPasswordsAreAskedAgainUntilCancel) {
    Store(PackedProject());
    prompts.AnswerFileDialog(Target());
    for (const char* wrong : {"1", "2", "3"}) {
        bench.Panel().AddPassword(QString::fromLatin1(wrong));
        prompts.AnswerMessageBox(IDOK);
    }
    prompts.AnswerMessageBox(IDOK);
    EXPECT_TRUE(bench.RunUpload().isEmpty());

    EXPECT_EQ(bench.Panel().PasswordPrompts(), 4);
    ASSERT_EQ(prompts.Shown().size(), 5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(prompts.Shown()[i].text, "密码不正确请重新输入！");
        EXPECT_EQ(prompts.Shown()[i].caption, QGuiApplication::applicationDisplayName());
    }
    ExpectFailedCleanly();
}

TEST_P(UploadRoadTest, UploadNotAllowedShowsItsMessageThen789) {
    Store(PackedProject());
    bench.Sim().update([](PlcState& s) { s.uploadAllowed = false; });
    ChooseTargetAndPassword();
    prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(IDOK);
    EXPECT_TRUE(bench.RunUpload().isEmpty());
    ASSERT_EQ(prompts.Shown().size(), 3);
    EXPECT_EQ(prompts.Shown()[1].text, "文件不允许上传！");
    ExpectFailedCleanly();
}

TEST_P(UploadRoadTest, NoReplyToTheRequestIsNoWrongPassword) {
    Store(PackedProject());
    bench.UseShortTimeOuts();
    bench.Sim().addFault(FaultKind::NoReply, FaultTarget::command(0x13));
    ChooseTargetAndPassword();
    prompts.AnswerMessageBox(IDOK);
    EXPECT_TRUE(bench.RunUpload().isEmpty());
    EXPECT_EQ(bench.Panel().PasswordPrompts(), 1);
    ASSERT_EQ(prompts.Shown().size(), 2);
    ExpectFailedCleanly();
}

TEST_P(UploadRoadTest, FaultAtABlockFailsTheUpload) {
    const int block = 4;
    const struct {
        const char* name;
        FaultKind kind;
        int value;
    } cases[] = {{"drop", FaultKind::Drop, 0},
                 {"bad checksum", FaultKind::BadChecksum, 0},
                 {"refusal", FaultKind::Status, 0},
                 {"wrong index", FaultKind::WrongBlockIndex, 0},
                 {"late reply", FaultKind::Delay, SimulatedPlcLink::kLateReplyMs}};
    bench.UseShortTimeOuts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(PackedProject());
        bench.Sim().clearFaults();
        bench.Sim().addFault(Fault{c.kind, FaultTarget::block(0x14, block), 1, c.value});
        ChooseTargetAndPassword();
        prompts.AnswerMessageBox(IDOK);
        EXPECT_TRUE(bench.RunUpload().isEmpty());
        ExpectFailedCleanly();
    }
}

TEST_P(UploadRoadTest, ExactlyTheAnnouncedBlocksAreRequested) {
    const struct {
        const char* name;
        int size;
        int blocks;
    } cases[] = {{"no blocks announced", -1, 0}, {"more bytes than announced", 1000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(PackedProject());
        bench.Sim().update([&](PlcState& s) {
            s.announcedUploadSize = c.size;
            s.announcedUploadBlocks = c.blocks;
        });
        const int before = bench.Sim().log().size();
        ChooseTargetAndPassword();
        prompts.AnswerMessageBox(IDOK);
        EXPECT_TRUE(bench.RunUpload().isEmpty());
        ExpectFailedCleanly();
        int blockRequests = 0;
        for (const LoggedRequest& request : bench.Sim().log().entries().mid(before))
            blockRequests += request.code == 0x14 && !request.modbus ? 1 : 0;
        EXPECT_EQ(blockRequests, c.blocks == 0 ? 0 : 6) << "1000 bytes take 5 blocks of 200, the sixth overflows";
    }
}

// Archives that hold one regular file "z.szp" opening as a project file, whatever the archive's kind, the string
// form of the signature or the format version.
TEST_P(UploadRoadTest, ArchiveOfOneProjectFileUploadsWhole) {
    const QByteArray eightBitForm = QByteArray("\x01\x31") + ProjectFile().mid(6);
    const struct {
        const char* name;
        QByteArray archive;
        QByteArray project;
    } cases[] = {
        {"a tar, the signature in the 8-bit form",
         CraftedTar({{"z.szp", CraftedTarEntry::Type::Regular, eightBitForm}}), eightBitForm},
        {"a zip with other files", CraftedZip({{"notes.txt", "text"}, {"z.szp", ProjectFile()}}), ProjectFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Target(), kOldTarget);
        Store(c.archive);
        ChooseTargetAndPassword();
        prompts.AnswerMessageBox(IDNO);
        bench.RunUpload();
        EXPECT_EQ(prompts.Shown().last().text, QStringLiteral("工程上载成功，路径为%1，是否打开？").arg(Target()));
        EXPECT_EQ(ReadFile(Target()), c.project);
        EXPECT_TRUE(LeftInTemporaryFolder().isEmpty());
    }
}

TEST_P(UploadRoadTest, ArchiveThatDoesNotUnpackToAProjectFails) {
    using Type = CraftedTarEntry::Type;
    const QString outside = bench.WorkPath(QStringLiteral("abs-x"));
    // A project file elsewhere, as large as its path is long: followed, a link to it would pass for the project
    // file, since a link is listed with the size of its text.
    const QString elsewhere = ProgramFolder::File(QStringLiteral("elsewhere.szp"));
    WriteFile(elsewhere, LoaderPackage::ProjectFile(10, QByteArray(elsewhere.toUtf8().size() - 10, 'x')));
    const QByteArray commentPosingAsAnEntry = "\n----------\nPath = z.szp\nFolder = -\nSize = 5\n";
    const struct {
        const char* name;
        QByteArray archive;
        const char* archiver; // a script in place of the archiver; null: the real one
    } cases[] = {
        {"corrupt archive", QByteArray(700, 'Z'), nullptr},
        {"entries above the folder", CraftedZip({{"../x", "evil"}, {"../z.szp", "evil"}}), nullptr},
        {"absolute entries",
         CraftedZip({{outside.toUtf8(), "evil"}, {(TemporaryFolder() + "/z.szp").toUtf8(), "evil"}}), nullptr},
        {"project file as a symbolic link", CraftedZip({{"z.szp", "/etc/passwd", true}}), nullptr},
        {"project file in a subfolder only", CraftedZip({{"sub/z.szp", "evil"}}), nullptr},
        {"no project file", CraftedZip({{"other.txt", "text"}}), nullptr},
        {"archive comment posing as the project file",
         CraftedZip({{"plant.szp", ProjectFile()}}, commentPosingAsAnEntry), nullptr},
        {"symbolic link in a tar to a project file", CraftedTar({{"z.szp", Type::SymbolicLink, elsewhere.toUtf8()}}),
         nullptr},
        {"hard link in a tar",
         CraftedTar({{"plant.szp", Type::Regular, ProjectFile()}, {"z.szp", Type::HardLink, "plant.szp"}}), nullptr},
        {"FIFO in a tar", CraftedTar({{"z.szp", Type::Fifo, {}}}), nullptr},
        {"more bytes than listed", CraftedGzip({{"z.szp", ProjectFile()}, {"z.szp", "tail"}}), nullptr},
        {"a file that is not a project", CraftedZip({{"z.szp", "a text, not a project file"}}), nullptr},
        {"a text other than the signature", CraftedZip({{"z.szp", QByteArray("\xff\xfe\xff\x02\x31\x00\x30\x00", 8)}}),
         nullptr},
        {"archiver missing", PackedProject(), ""},
        {"archiver fails", PackedProject(), "#!/bin/sh\necho 'ERROR: broken' >&2\nexit 2\n"},
        {"archiver hangs", PackedProject(), "#!/bin/sh\nexec sleep 60\n"},
    };
    const QString archiver = ProgramFolder::File(QStringLiteral("z"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Target(), kOldTarget);
        if (c.archiver) {
            QFile::remove(archiver);
            if (*c.archiver) {
                WriteFile(archiver, c.archiver);
                QFile::setPermissions(archiver, QFile::ReadOwner | QFile::ExeOwner);
            }
        }
        Store(c.archive);
        ChooseTargetAndPassword();
        prompts.AnswerMessageBox(IDOK);
        // Only the archiver that hangs is given a short time.
        EXPECT_TRUE(bench.RunUpload(c.archiver ? std::chrono::milliseconds(500) : std::chrono::minutes(2)).isEmpty());
        ExpectFailedCleanly();
        EXPECT_FALSE(QFile::exists(outside));
        EXPECT_EQ(QDir(bench.WorkPath(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"back.szp", "tmp"}));
    }
}

// Small archives that unpack to more than a project file may hold: the upload ends with 789 before anything is
// unpacked, and nothing reaches the chosen file.
class LargeUploadTest : public UploadRoadTest {
protected:
    static constexpr qint64 kLargestProjectFile = qint64(64) << 20;

    // A file of `size` zero bytes (a hole) named `name`, packed by the archiver with `options` into `packed`.
    QByteArray PackedZeros(const QString& name, qint64 size, const QStringList& options, const QString& packed) {
        const QString folder = bench.WorkPath(QStringLiteral("pack"));
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile hole(QDir(folder).filePath(name));
        EXPECT_TRUE(hole.open(QIODevice::WriteOnly) && hole.resize(size));
        hole.close();
        QProcess archiver;
        archiver.setWorkingDirectory(folder);
        archiver.start(ProgramFolder::File(QStringLiteral("z")),
                       QStringList{QStringLiteral("a")} + options + QStringList{packed, name});
        EXPECT_TRUE(archiver.waitForFinished(-1));
        EXPECT_EQ(archiver.exitCode(), 0) << archiver.readAllStandardError().toStdString();
        const QByteArray bytes = ReadFile(QDir(folder).filePath(packed));
        EXPECT_TRUE(QDir(folder).removeRecursively());
        return bytes;
    }
    // The upload of `archive` fails cleanly, and this process and the archivers it ran wrote no more than a
    // project file's bound on the way (files, pipes and the link all count).
    void ExpectRefusedWithinTheBound(const QByteArray& archive) {
        Store(archive);
        ChooseTargetAndPassword();
        prompts.AnswerMessageBox(IDOK);
        const qint64 writtenBefore = BytesWritten();
        EXPECT_TRUE(bench.RunUpload().isEmpty());
        EXPECT_LE(BytesWritten() - writtenBefore, kLargestProjectFile);
        ExpectFailedCleanly();
        EXPECT_EQ(QDir(bench.WorkPath(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"back.szp", "tmp"}));
    }
    // What this process, and the children it has waited for, handed to write calls.
    static qint64 BytesWritten() {
        QFile io(QStringLiteral("/proc/self/io"));
        EXPECT_TRUE(io.open(QIODevice::ReadOnly));
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("wchar:"))
                return line.mid(6).trimmed().toLongLong();
        ADD_FAILURE() << "no wchar in /proc/self/io";
        return 0;
    }
};

TEST_P(LargeUploadTest, AProjectFileOfOneGibibyteIsRefusedWithoutWritingIt) {
    const QByteArray archive = PackedZeros(QStringLiteral("z.szp"), qint64(1) << 30,
                                           {QStringLiteral("-tzip"), QStringLiteral("-mm=BZip2"),
                                            QStringLiteral("-mx1"), QStringLiteral("-p") + ArchivePassword()},
                                           QStringLiteral("z.zip"));
    ASSERT_LT(archive.size(), 64 * 1024);
    ExpectRefusedWithinTheBound(archive);
}

// A folder named like the project file, of 16 or 32 files of 64 MiB each; every file is the same BZip2 stream of
// zeros, some hundred bytes.
TEST_P(LargeUploadTest, AFolderNamedLikeTheProjectFileIsRefusedBeforeAnythingIsWritten) {
    const QByteArray zeros = PackedZeros(QStringLiteral("zeros"), kLargestProjectFile,
                                         {QStringLiteral("-tbzip2"), QStringLiteral("-mx1")}, QStringLiteral("z.bz2"));
    const uint32_t crc = ZipCrc32(QByteArray(kLargestProjectFile, '\0'));
    for (const int files : {16, 32}) {
        SCOPED_TRACE(files);
        QList<CraftedZipEntry> entries;
        for (int i = 0; i < files; ++i)
            entries.push_back({"z.szp/" + QByteArray::number(i), zeros, false, CraftedZipEntry::kBZip2, crc,
                               uint32_t(kLargestProjectFile)});
        const QByteArray archive = CraftedZip(entries);
        ASSERT_LT(archive.size(), 32 * 1024);
        ExpectRefusedWithinTheBound(archive);
    }
}

// A gzip stream whose first member unpacks to more than a project file may hold, listed by its last member's
// few bytes: the archiver is stopped at the listed size.
TEST_P(LargeUploadTest, AListingThatUnderstatesTheSizeUnpacksNoMoreThanItLists) {
    const QByteArray large = PackedZeros(QStringLiteral("z.szp"), kLargestProjectFile + (qint64(1) << 20),
                                         {QStringLiteral("-tgzip"), QStringLiteral("-mx9")}, QStringLiteral("z.gz"));
    ExpectRefusedWithinTheBound(large + CraftedGzip({{"z.szp", ProjectFile()}}));
}

INSTANTIATE_TEST_SUITE_P(Tcp, LargeUploadTest, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

INSTANTIATE_TEST_SUITE_P(Links, UploadRoadTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
