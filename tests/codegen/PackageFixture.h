#pragma once
#include "codegen/CBuildRedir.h"
#include "codegen/PackageWriter.h"
#include "platform/ProgramFolder.h"
#include "project/CDeviceType.h"
#include "project/CProjectManager.h"
#include "project/PackageReader.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <initializer_list>
#include <utility>

// A project ready for its package: a program folder of its own with the model's firmware ("M/plcsys") and an
// archiver, a saved project file, its build folder with a 10-byte program image, and a configuration block of
// known bytes. Archive temporaries go to a folder of the fixture (TMPDIR), so a test sees what is left there.
class PackageFixture {
public:
    static constexpr uint16_t kSystemVersion = 0x0A01;
    static constexpr uint16_t kSystemVersionB = 0x0B02;

    PackageFixture();
    ~PackageFixture();
    PackageFixture(const PackageFixture&) = delete;
    PackageFixture& operator=(const PackageFixture&) = delete;

    // A firmware file: a 16-byte head with the version at byte 8, then the payload.
    static QByteArray Firmware(uint16_t version, const QByteArray& payload);
    void WriteFirmware(const QString& name, const QByteArray& bytes) const;
    // Bus module types of the model's catalogue: id, firmware A, firmware B (may be empty).
    void AddModuleType(int id, const QString& sysFile, const QString& sysFile2);
    // Occupies module slots (0-based position, type) of the project's block.
    void PlaceModules(std::initializer_list<std::pair<int, int16_t>> placed);

    // The archiver: the real one of the built program folder, or a script with this body.
    void InstallRealArchiver() const;
    void InstallArchiverScript(const QByteArray& body) const;
    void WriteConfigIni(const QByteArray& text) const;

    // The build whose writer Write runs (the running build's unless set).
    void SetBuild(const VariantTraits& traits) { m_traits = traits; }
    // The runner of the writer's archiver.
    CBuildRedir& Runner() { return m_runner; }
    // Runs the writer on a worker thread, as the build does, while this thread answers prompts.
    bool Write(std::chrono::milliseconds archiverTimeout = ProjectArchive::kDefaultTimeout);
    // The package read back; a failed check fails the test.
    PackageReader ReadBack() const;

    QString ProgramPath(const QString& relative) const { return m_program.filePath(relative); }
    QString WorkPath(const QString& relative) const { return m_work.filePath(relative); }
    QString ImagePath() const { return WorkPath(QStringLiteral("plant/plant.bin")); }
    // The package of the fixture's build: "plant/plant.szd", or ".hex" in the hex-package build.
    QString PackagePath() const { return PackageWriter::PackagePath(m_project, m_traits); }
    QString ProjectFilePath() const { return WorkPath(QStringLiteral("plant.szp")); }
    QStringList BuildFolderFiles() const;
    QStringList TemporaryFiles() const;
    // Every file below the program folder with its size and modification time.
    QStringList ProgramFolderState() const;

    CProjectManager& Project() { return m_project; }
    CDeviceType& Model() { return m_model; }
    const SystemConfigBlock& BlockBefore() const { return m_blockBefore; }
    const SystemConfigBlock& Block() { return m_project.GetSystemConfig().Block(); }
    const QByteArray& ProjectFileBytes() const { return m_projectFile; }
    // The writer's thread loses the power to ignore file permissions (which root has).
    void HonourPermissions() { m_honourPermissions = true; }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_work;
    QTemporaryDir m_temporaries;
    QByteArray m_previousTmpDir;
    ProgramFolder::ScopedOverride m_programFolder{m_program.path()};
    CDeviceType m_model;
    CProjectManager m_project;
    CBuildRedir m_runner;
    SystemConfigBlock m_blockBefore;
    QByteArray m_projectFile;
    bool m_honourPermissions = false;
    VariantTraits m_traits = VariantTraits::Active();
};
