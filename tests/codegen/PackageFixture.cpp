/*
 * Builds a scratch program folder, a project and a model for the package writer tests. It points
 * TMPDIR at a private folder for its lifetime and restores the old value on destruction. The
 * constructor writes model firmware, the project file and an image, fills the settings, fills the
 * system config block with a byte pattern and clears every module slot. m_blockBefore keeps a copy
 * of the block so tests can compare it after writing. Write runs the writer on a worker thread,
 * ReadBack parses the result, and the listing helpers capture folder contents before and after.
 */
#include "tests/codegen/PackageFixture.h"

#include "tests/project/WithoutPermissionOverride.h"
#include "tests/support/EventLoop.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include "tests/support/TestPaths.h"

namespace {

// Parent folders are created first; a failed open ends only this helper, with the test marked
// failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Names sorted, hidden and system entries included, so two listings compare exactly.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// qgetenv gives a null array when TMPDIR is unset, which the destructor uses to tell unset from
// empty.
PackageFixture::PackageFixture() : m_previousTmpDir(qgetenv("TMPDIR")) {
    // Temporary files made during writing land in m_temporaries, where TemporaryFiles lists them.
    qputenv("TMPDIR", QFile::encodeName(m_temporaries.path()));

    m_model.ID = 3301;
    m_model.Path = QStringLiteral("M");
    m_model.SysFile = QStringLiteral("sys.bin");
    m_model.MaxPackLen = 1024;
    m_model.UpdateType = 2;
    m_model.RestartTime = 8;
    // The path M/plcsys/sys.bin follows from the model's Path "M" and SysFile.
    WriteFirmware(QStringLiteral("sys.bin"), Firmware(kSystemVersion, "system firmware A"));
    m_project.SetCurrentModel(&m_model);

    // The explicit length 15 keeps the NUL and 0xff bytes after the 13-character text; repeated 50
    // times, the file is 750 bytes.
    m_projectFile = QByteArray("project file \x00\xff", 15).repeated(50);
    WriteFile(ProjectFilePath(), m_projectFile);
    m_project.SetPath(ProjectFilePath());
    m_project.SetName(QStringLiteral("plant.szp"));
    WriteFile(ImagePath(), "0123456789");

    ProjectSettingValues& setting = m_project.GetSetting();
    setting.Version = 7;
    setting.Md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    setting.Date = {2024, 5, 6, 7, 8, 9};
    setting.UploadPassword = QStringLiteral("592613");
    setting.AllowUpload = false;

    SystemConfigBlock& block = m_project.GetSystemConfig().Block();
    // Each byte is i * 7 + 3 cut to 8 bits, e.g. i = 40 gives 283 - 256 = 27.
    for (std::size_t i = 0; i < SystemConfigBlock::kSize; ++i)
        block.SetU8(i, static_cast<uint8_t>(i * 7 + 3));
    m_blockBefore = block;
    PlaceModules({});
}

// Every folder below the program folder, and the folder itself, gets owner read, write and execute
// back before the fixture is torn down.
PackageFixture::~PackageFixture() {
    for (QDirIterator it(m_program.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (m_previousTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_previousTmpDir);
}

// A 16-byte head of 0x5a bytes whose bytes 8 and 9 hold the version, low byte first: 0x0102 gives
// 02 01.
QByteArray PackageFixture::Firmware(uint16_t version, const QByteArray& payload) {
    QByteArray head(16, '\x5a');
    qToLittleEndian(version, head.data() + 8);
    return head + payload;
}

void PackageFixture::WriteFirmware(const QString& name, const QByteArray& bytes) const {
    WriteFile(ProgramPath(QStringLiteral("M/plcsys/") + name), bytes);
}

void PackageFixture::AddModuleType(int id, const QString& sysFile, const QString& sysFile2) {
    auto module = std::make_unique<CQuorraModule>();
    module->ID = id;
    module->SysFile = sysFile;
    module->SysFile_2 = sysFile2;
    m_project.GetConfigCollection().HardwareConfig.QuorraModules.Append(std::move(module));
}

// Every slot is first cleared to ID 0 and then set from `placed`. A later pair for the same
// position wins, and positions outside the table are ignored. The snapshot is taken again so it
// matches the new slots.
void PackageFixture::PlaceModules(std::initializer_list<std::pair<int, int16_t>> placed) {
    SystemConfigBlock& block = m_project.GetSystemConfig().Block();
    ModuleSlotTable table = ModuleSlotTable::Load(block);
    for (int position = 0; position < ModuleSlotTable::kSlotCount; ++position) {
        ModuleSlotRecord record = table.Record(position);
        record.SetID(0);
        for (const auto& [at, type] : placed) {
            if (at == position)
                record.SetID(type);
        }
        table.SetRecord(position, record);
    }
    table.Store(block);
    m_blockBefore = block;
}

void PackageFixture::InstallRealArchiver() const {
    // QFile::copy does not overwrite, so any earlier archiver is removed first.
    QFile::remove(ProgramPath(QStringLiteral("z")));
    ASSERT_TRUE(QFile::copy(TestPaths::BuiltProgram(u"/z"), ProgramPath(QStringLiteral("z"))));
}

void PackageFixture::InstallArchiverScript(const QByteArray& body) const {
    const QString path = ProgramPath(QStringLiteral("z"));
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    // Owner read and execute only, so the script runs but is not writable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

void PackageFixture::WriteConfigIni(const QByteArray& text) const {
    WriteFile(ProgramPath(QStringLiteral("config.ini")), text);
}

// WithoutPermissionOverride is held only while the writer runs on the worker, and only when
// m_honourPermissions is set. `written` is filled by reference from inside the job.
bool PackageFixture::Write(std::chrono::milliseconds archiverTimeout) {
    bool written = false;
    EXPECT_TRUE(RunOnWorker([&] {
        std::optional<WithoutPermissionOverride> permissions;
        if (m_honourPermissions)
            permissions.emplace();
        PackageWriter writer(m_project, m_runner, m_traits);
        writer.SetArchiverTimeout(archiverTimeout);
        written = writer.WritePackage(ImagePath(), PackagePath());
    }));
    return written;
}

PackageReader PackageFixture::ReadBack() const {
    PackageReader reader;
    // A failed read prints the error and slot but still returns the reader for further checks.
    EXPECT_TRUE(reader.Read(PackagePath())) << int(reader.GetError()) << " in slot " << reader.ErrorSlot();
    return reader;
}

QStringList PackageFixture::BuildFolderFiles() const {
    return Entries(WorkPath(QStringLiteral("plant")));
}

QStringList PackageFixture::TemporaryFiles() const {
    return Entries(m_temporaries.path());
}

// Each entry becomes "path size modification-ms" and the list is sorted, so comparing two
// snapshots shows any added, removed, resized or touched entry.
QStringList PackageFixture::ProgramFolderState() const {
    QStringList state;
    for (QDirIterator it(m_program.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo info = it.nextFileInfo();
        state << QStringLiteral("%1 %2 %3")
                     .arg(info.filePath())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    state.sort();
    return state;
}
