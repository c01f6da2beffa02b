// Reading project files built by hand: the versions' optional sections, the refusals with their messages, and
// a document left closed and empty by every failed read.
#include "project/base/CMD5Checksum.h"
#include "tests/project/ProjectDocumentTest.h"
#include "tests/project/ProjectFixtures.h"
#include "tests/support/Fifo.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

using namespace ProjectFixtures;

// Fixture for the read tests: it adds values a read must either replace or leave alone, and a
// check of the watch tables that every fixture from version 3 on holds.
class ProjectFileReadTest : public ProjectDocumentTest {
protected:
    // Values that files without a settings record or editor options must leave alone.
    void SetValuesBeforeRead() {
        // Each differs from the fixture's values, so a later check can tell a field the file set
        // from one left as it was.
        m_document.GetSetting().Description = QStringLiteral("kept");
        m_document.GetSetting().Version = 3;
        m_document.GetSoftwareConfig().EditorOption().displayMode = 1;
    }

    void ExpectWatchTablesOfFixture() {
        const auto& tables = m_document.GetMonitorTables().Tables;
        ASSERT_EQ(tables.GetCount(), 4);
        const CAddrMonitorTable* first = tables.GetAt(0);
        ASSERT_EQ(first->Nodes.GetCount(), 2);
        EXPECT_EQ(first->Nodes.GetAt(0)->Address, "D100");
        EXPECT_EQ(first->Nodes.GetAt(0)->Symbol, "速度");
        EXPECT_EQ(first->Nodes.GetAt(1)->Width, 1);
        EXPECT_EQ(first->Nodes.GetAt(1)->DataFormat, 5);
        EXPECT_TRUE(tables.GetAt(1)->Nodes.IsEmpty());
        ASSERT_EQ(tables.GetAt(2)->Nodes.GetCount(), 1);
        EXPECT_EQ(tables.GetAt(2)->Nodes.GetHead()->Width, 32);
        EXPECT_TRUE(tables.GetAt(3)->Nodes.IsEmpty());
    }
};

// Which optional sections the fixture of that version holds, following the thresholds in File.
struct VersionCase {
    qint32 version;
    bool hasWatchTables;
    bool hasEditorOptions;
    bool hasSettingsRecord;
};

// Lets googletest name the parameter by its version in failure messages instead of dumping its
// bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << "version " << c.version;
}

class ProjectFileVersionTest : public ProjectFileReadTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ProjectFileVersionTest, ReadsTheSectionsItsVersionHolds) {
    const VersionCase& c = GetParam();
    SetValuesBeforeRead();
    const QString path = WriteWorkFile(QStringLiteral("v.szp"), File(c.version));

    ASSERT_TRUE(m_document.ReadProjectFile(path));

    EXPECT_TRUE(m_prompts.Shown().isEmpty());
    ASSERT_NE(m_document.GetCurrentModel(), nullptr);
    EXPECT_EQ(m_document.GetCurrentModel()->ID, kModelId);
    EXPECT_GT(m_document.GetConfigCollection().AddrTypeTable.GetCount(), 0);
    EXPECT_EQ(m_document.GetName(), "v.szp");
    // After the read the document reports the program's own format version, whatever version the
    // file had, so a later write uses the current layout.
    EXPECT_EQ(m_document.GetFormatVersion(), CProjectManager::kFormatVersion);
    EXPECT_FALSE(m_document.IsModified());

    const CSystemConfigCollection& config = m_document.GetSystemConfig();
    EXPECT_EQ(config.Block().U8(kBlockProbeOffset), kBlockProbe);
    EXPECT_EQ(config.InputConfig().first, kInputFirst);
    EXPECT_EQ(config.InputConfig().second, kInputSecond);

    if (c.hasWatchTables) {
        ExpectWatchTablesOfFixture();
    } else {
        ExpectEmptyWatchTables(m_document); // as the closed project left them
    }

    const CProgEditorOption& options = m_document.GetSoftwareConfig().EditorOption();
    // Version 2 files hold no editor options, so the values set before the read, or left by the
    // closed project, remain.
    EXPECT_EQ(options.displayMode, c.hasEditorOptions ? kDisplayMode : 1);
    EXPECT_EQ(options.displayFlags, c.hasEditorOptions ? kDisplayFlags : 2);

    const CProjectSetting& setting = m_document.GetSetting();
    EXPECT_EQ(setting.Description, c.hasSettingsRecord ? kDescription : "kept");
    EXPECT_EQ(setting.Version, c.hasSettingsRecord ? kProgramVersion : 3);
    // AllowUpload comes only from the settings record, so files before version 8 leave it false.
    EXPECT_EQ(setting.AllowUpload, c.hasSettingsRecord);
    if (c.hasSettingsRecord) {
        EXPECT_EQ(setting.UploadPassword, kUploadPassword);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ProjectFileVersionTest,
                         ::testing::Values(VersionCase{2, false, false, false}, VersionCase{7, true, true, false},
                                           VersionCase{8, true, true, true}, VersionCase{10, true, true, true}),
                         [](const auto& info) { return "Version" + std::to_string(info.param.version); });

TEST_F(ProjectFileReadTest, AcceptsTheSignatureInItsEightBitForm) {
    ProjectFileBytes file;
    // Ansi writes a length byte of 1 and the character, and mid(6) keeps the version-10 file from
    // its version field on, so only the signature's form differs.
    file.Ansi("1").Raw(File(10).mid(6));
    ASSERT_TRUE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("ansi.szp"), file.Bytes())));
    ExpectWatchTablesOfFixture();
}

TEST_F(ProjectFileReadTest, DateAndDigestDescribeTheFileRead) {
    const QString path = WriteWorkFile(QStringLiteral("a.szp"), CurrentFile());
    ASSERT_TRUE(m_document.ReadProjectFile(path));

    // The archive date comes from the file's modification time and the digest from its bytes, not
    // from anything stored inside the file.
    const QDateTime modified = QFileInfo(path).lastModified();
    const CProjectSetting::ArchiveDate& date = m_document.GetSetting().Date;
    EXPECT_EQ(date.Year, modified.date().year());
    EXPECT_EQ(date.Month, modified.date().month());
    EXPECT_EQ(date.Day, modified.date().day());
    EXPECT_EQ(date.Hour, modified.time().hour());
    EXPECT_EQ(date.Minute, modified.time().minute());
    EXPECT_EQ(date.Second, modified.time().second());
    EXPECT_EQ(m_document.GetSetting().Md5, CMD5Checksum::GetFileDigest(path));
}

TEST_F(ProjectFileReadTest, ArchiveDateOfAFileWithoutTimeFallsBack) {
    CProjectSetting setting;
    // The file does not exist, so there is no time to take: the date falls back to zeros, the time
    // to 255, and the digest is kept as passed.
    setting.RefreshArchiveInfo(WorkFile(QStringLiteral("missing.szp")),
                               QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    const CProjectSetting::ArchiveDate& date = setting.Date;
    EXPECT_EQ(std::tie(date.Year, date.Month, date.Day), std::make_tuple(0, 0, 0));
    EXPECT_EQ(std::tie(date.Hour, date.Minute, date.Second), std::make_tuple(255, 255, 255));
    EXPECT_EQ(setting.Md5, QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

// Refusals: the messages in order, and a document that is closed and empty afterwards.
struct RefusalCase {
    const char* name;
    QByteArray file;
    std::vector<int> messages;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ProjectFileRefusalTest : public ProjectFileReadTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProjectFileRefusalTest, ShowsItsMessagesAndLeavesTheProjectClosed) {
    const RefusalCase& c = GetParam();
    SetValuesBeforeRead();
    m_document.SetName(QStringLiteral("before"));
    // One scripted OK for each message the case expects.
    AnswerMessages(int(c.messages.size()));

    EXPECT_FALSE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("bad.szp"), c.file)));

    QStringList expected;
    for (const int id : c.messages)
        expected << m_resources.LoadString(id);
    EXPECT_EQ(ShownTexts(), expected);
    ExpectClosed(m_document);
    EXPECT_EQ(m_document.GetName(), "before");
    EXPECT_EQ(m_document.GetSetting().Description, "kept");
    EXPECT_EQ(m_document.GetSoftwareConfig().EditorOption().displayMode, 1);
    // The fixture's probe byte must not survive a refused read, even in cases that got past the
    // configuration block before failing.
    EXPECT_EQ(m_document.GetSystemConfig().Block().U8(kBlockProbeOffset), 0);
}

// Keeps the version-10 file after its six signature bytes and puts another Unicode signature in
// front.
QByteArray WithSignature(const QString& signature) {
    ProjectFileBytes file;
    file.Unicode(signature).Raw(File(10).mid(6));
    return file.Bytes();
}

QByteArray UnknownModelThenGarbage() {
    // Model 999999 is not in the catalog, so the read stops at the header: the bytes after it are
    // never parsed and only message 649 shows.
    ProjectFileBytes file = Header(10, 999999);
    file.Raw("not read at all");
    return file.Bytes();
}

QByteArray WithProgramUnits() {
    // No symbol tables, then one program unit, which a document without the ladder extension cannot read.
    ProjectFileBytes file = Header(6);
    file.Count(0).Count(1).NewClass("CLogicProg");
    return file.Bytes();
}

// The fixture cut short inside the editor options, after the watch tables were read.
QByteArray CutInEditorOptions() {
    // The file ends with 8 bytes of editor options and a 2-byte user-instruction count; removing 8
    // bytes leaves only 2 of the options' 8.
    return File(10).chopped(2 + 6);
}

// Overwriting byte 6, the low byte of the version, with 0x0b turns version 10 into 11; a trailing
// space makes the signature "1 " differ from the expected one.
INSTANTIATE_TEST_SUITE_P(Refusals, ProjectFileRefusalTest,
                         ::testing::Values(RefusalCase{"NewerVersion", File(10).replace(6, 1, "\x0b"), {651, 648}},
                                           RefusalCase{"BadSignature", WithSignature(QStringLiteral("2")), {650, 648}},
                                           RefusalCase{
                                               "SignatureNotExact", WithSignature(QStringLiteral("1 ")), {650, 648}},
                                           RefusalCase{"UnknownModel", UnknownModelThenGarbage(), {649}},
                                           RefusalCase{"CollectionNotHeld", WithProgramUnits(), {648}},
                                           RefusalCase{"CutAfterWatchTables", CutInEditorOptions(), {648}},
                                           RefusalCase{"Empty", QByteArray(), {648}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileReadTest, EveryTruncationIsRefusedAndLeavesTheProjectClosed) {
    const QByteArray whole = CurrentFile();
    // Every prefix from empty to one byte short is tried on the same document, so each refusal
    // must also leave nothing behind for the next read.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        AnswerMessages(1);
        EXPECT_FALSE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("cut.szp"), whole.left(size))));
        // ShownTexts accumulates across passes: after the cut at size bytes, size + 1 messages
        // have been shown, one per refused read.
        ASSERT_EQ(ShownTexts().size(), size + 1);
        EXPECT_EQ(ShownTexts().last(), m_resources.LoadString(648)) << "cut at " << size;
        ExpectClosed(m_document);
    }
}

// Answers every message box with OK and counts them.
class AnsweringOk : public PromptResponder {
public:
    int shown = 0;
    int MessageBox(const MessageBoxRequest&) override {
        ++shown;
        return IDOK;
    }
    int RunModal(QDialog&) override { return 0; }
    QString ChooseFile(const FileDialogRequest&) override { return {}; }
};

TEST_F(ProjectFileReadTest, EveryDamagedByteEitherReadsOrLeavesTheProjectClosed) {
    const QByteArray whole = CurrentFile();
    AnsweringOk answers;
    // Replaces the scripted prompts for the loop, since how many messages each damaged file shows
    // is not known beforehand.
    const PromptPort::ScopedResponder installed(&answers);
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray damaged = whole;
        // Flipping all eight bits makes each byte differ from the original, so 0x0a becomes 0xf5.
        damaged[at] = char(~damaged[at]);
        answers.shown = 0;
        // Some damage can still give a readable file; a read that succeeds must have shown no
        // message at all.
        if (m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("damaged.szp"), damaged))) {
            EXPECT_EQ(answers.shown, 0) << "byte " << at;
            continue;
        }
        EXPECT_GE(answers.shown, 1) << "byte " << at;
        ExpectClosed(m_document);
    }
}

// A refused version-11 header must not leave 11 as the document's version, or the next write would
// carry it.
TEST_F(ProjectFileReadTest, VersionIsCurrentAgainAfterARefusedNewerFile) {
    AnswerMessages(2);
    ASSERT_FALSE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("v11.szp"), Header(11).Bytes())));
    EXPECT_EQ(m_document.GetFormatVersion(), CProjectManager::kFormatVersion);

    MakeNewProject(3120);
    const QString path = WorkFile(QStringLiteral("after.szp"));
    ASSERT_TRUE(m_document.WriteProjectFile(path));
    // Bytes 6 to 9 of the written file hold the version, little-endian: 10 is 0a 00 00 00.
    EXPECT_EQ(ReadFile(path).mid(6, 4), QByteArray::fromHex("0a000000"));
}

TEST_F(ProjectFileReadTest, MissingFileIsReportedAsSuch) {
    AnswerMessages(1);
    // A missing file gives message 647 alone, not the general refusal 648.
    EXPECT_FALSE(m_document.ReadProjectFile(WorkFile(QStringLiteral("none.szp"))));
    EXPECT_EQ(ShownTexts(), Texts({647}));
    ExpectClosed(m_document);
}

TEST_F(ProjectFileReadTest, ADeviceOrAFifoIsRefusedAtOnce) {
    const Fifo fifo;
    // Reading /dev/zero never reaches an end and opening a FIFO for reading waits for a writer, so
    // both must be refused without being read through.
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo.Path()}) {
        AnswerMessages(1);
        EXPECT_TRUE(fifo.ReturnsWithoutWaiting([&] { EXPECT_FALSE(m_document.ReadProjectFile(path)); }))
            << path.toStdString();
        ExpectClosed(m_document);
    }
    EXPECT_EQ(ShownTexts(), Texts({648, 648}));
}

TEST_F(ProjectFileReadTest, ExtensionSeesTheFileVersionAndCompletesTheUserFilesOnlyAfterASuccess) {
    QStringList log;
    m_document.SetExtension(std::make_unique<RecordingExtension>(log));

    ASSERT_TRUE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("v7.szp"), File(7))));
    // Catalogs are announced first, each section read sees the file's version 7, and register and
    // complete come only after the whole file was read.
    EXPECT_EQ(log,
              QStringList({"catalogs", "load units v7", "load cfiles v7", "load insts v7", "register", "complete"}));
    EXPECT_EQ(m_document.GetFormatVersion(), CProjectManager::kFormatVersion);
    EXPECT_FALSE(m_document.IsModified());

    log.clear();
    AnswerMessages(1);
    ASSERT_FALSE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("cut.szp"), CutInEditorOptions())));
    // The cut file fails inside the editor options, before the user instructions, so the extension
    // sees two section reads and then clear, with no register or complete.
    EXPECT_EQ(log, QStringList({"catalogs", "load units v10", "load cfiles v10", "clear"}));
}

TEST_F(ProjectFileReadTest, FilesOlderThanUserInstructionsDoNotReadThem) {
    QStringList log;
    m_document.SetExtension(std::make_unique<RecordingExtension>(log));
    // The fixture writes the user-instruction count only from version 6, so a version-2 read must
    // skip that section and still complete the user files.
    ASSERT_TRUE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("v2.szp"), File(2))));
    EXPECT_FALSE(log.contains("load insts v2"));
    EXPECT_TRUE(log.contains("complete"));
}

} // namespace
