/*
 * Builds a download package file: a zeroed head, then the program image, the firmware of the model
 * and of each configured module, the optional project archive and the configuration block. Each
 * section is appended through AppendSection, so its header slot gets offset, size and sum. The
 * real header is written over the head only once every section is in; then the package and its
 * optional copy are saved. WritePackage drives this order. The module helpers walk the module
 * table held in a local copy of the system configuration block, and FindModule reports a missing
 * module itself.
 */
#include "codegen/PackageWriter.h"

#include "codegen/CBuildRedir.h"
#include "codegen/PackageSections.h"
#include "codegen/ResourceText.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/SaveFile.h"
#include "project/CProjectManager.h"
#include "project/FormatNumbers.h"
#include "project/ProjectInfoRecord.h"
#include "project/base/OutputLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kArchiveFailedText = 668;
constexpr int kVersionLine = 669;
constexpr int kSizeLine = 670;
constexpr int kDateLine = 671;

// The module type the PLC takes in place of 2013.
constexpr int16_t kRenamedModule = 2013;
constexpr int16_t kRenamedModuleAs = 2011;

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!SaveFile::WriteBytes(path, bytes, SaveFile::Mode::Atomic, &error)) {
        ShowFileError(path, error);
        return false;
    }
    return true;
}

} // namespace

// The package goes into the build folder, named after the project with the variant's package
// extension.
QString PackageWriter::PackagePath(const CProjectManager& project, const VariantTraits& traits) {
    return project.GetBuildDir() + u'/' + project.GetProjectName() + u'.' + traits.PackageExtension;
}

PackageWriter::PackageWriter(CProjectManager& project, CBuildRedir& runner, const VariantTraits& traits)
    : m_project(project), m_runner(runner), m_copyExtension(traits.PackageCopyExtension) {}

bool PackageWriter::WritePackage(const QString& image, const QString& package) {
    const CDeviceType* model = m_project.GetCurrentModel();
    // Without a saved project or a current model nothing is written; FirmwarePath relies on this
    // check.
    if (m_project.GetPath().isEmpty() || !model)
        return false;
    const ProjectSettingValues& setting = m_project.GetSetting();

    PackageHeader header;
    header.SetDeviceInfo({static_cast<uint32_t>(model->ID), static_cast<uint32_t>(model->MaxPackLen),
                          static_cast<uint32_t>(model->UpdateType), static_cast<uint32_t>(model->RestartTime)});
    header[PackageHeader::ProgramImage].Lead = 1;
    // The head is reserved as zero bytes so that each section's offset counts from the start of
    // the file; header.ToBytes replaces it once all slots are filled.
    QByteArray bytes(PackageHeader::kSize, '\0');
    if (!AppendWholeFile(image, bytes, header[PackageHeader::ProgramImage]) ||
        !AppendPackageFile(FirmwarePath(model->SysFile), bytes, header[PackageHeader::SystemFirmwareA]))
        return false;

    // The block is a local copy: module records and the project record change only in it until the
    // package has been written.
    SystemConfigBlock block = m_project.GetSystemConfig().Block();
    ModuleSlotTable moduleSlots = ModuleSlotTable::Load(block);
    if (!AppendModuleFirmwareA(moduleSlots, bytes, header))
        return false;
    // Store puts the updated firmware versions and IDs back into the copy, which is later sent as
    // the configuration section.
    moduleSlots.Store(block);

    if (setting.AllowUpload && !ProjectArchive(m_runner, m_archiverTimeout)
                                    .Append(m_project.GetPath(), bytes, header[PackageHeader::ProjectArchive])) {
        // An archiver ended because the program is ending failed no one: the build says it was stopped.
        if (!m_runner.StopRequested())
            PromptPort::MessageBox(kArchiveFailedText);
        return false;
    }
    // The second system firmware is appended only when the model names one.
    if (!model->SysFile_2.isEmpty() &&
        !AppendPackageFile(FirmwarePath(model->SysFile_2), bytes, header[PackageHeader::SystemFirmwareB]))
        return false;
    if (!AppendModuleFirmwareB(moduleSlots, bytes, header))
        return false;

    const auto record = ProjectInfoRecord::FromSetting(setting).ToBytes();
    // The project record goes at the start of the block, and only the block's first
    // kConfigSectionSize bytes are sent.
    block.CopyIn(0, record);
    const QByteArrayView sentBlock(reinterpret_cast<const char*>(block.Bytes().data()),
                                   PackageHeader::kConfigSectionSize);
    AppendSection(sentBlock, bytes, header[PackageHeader::ConfigBlock]);
    bytes.replace(0, PackageHeader::kSize, header.ToBytes());
    // WriteCopy removes the package again when the copy cannot be written.
    if (!WriteFile(package, bytes) || !WriteCopy(package, bytes))
        return false;

    // The project's own block takes the record only after a successful write; the module slot
    // changes stay in the copy that was sent.
    m_project.GetSystemConfig().Block().CopyIn(0, record);
    AddSummaryLines(header[PackageHeader::ProgramImage].Size);
    // The image file is removed only on success, so a failed build leaves it in place.
    QFile::remove(image);
    return true;
}

bool PackageWriter::AppendModuleFirmwareA(ModuleSlotTable& moduleSlots, QByteArray& package,
                                          PackageHeader& header) const {
    // Slots with ID 0 are empty and skipped; each used slot's firmware goes into the module
    // firmware A slot at the same position.
    for (int position = 0; position < ModuleSlotTable::kSlotCount; ++position) {
        ModuleSlotRecord record = moduleSlots.Record(position);
        if (record.ID() == 0)
            continue;
        const CQuorraModule* module = FindModule(record.ID());
        PackageSlot& slot = header[PackageHeader::ModuleFirmwareA + position];
        if (!module || !AppendPackageFile(FirmwarePath(module->SysFile), package, slot))
            return false;
        // The record takes the version read from the firmware head, narrowed to 16 bits; the
        // module was found under its own ID before any renaming.
        record.SetFirmVersion(static_cast<int16_t>(slot.Version));
        if (record.ID() == kRenamedModule)
            record.SetID(kRenamedModuleAs);
        moduleSlots.SetRecord(position, record);
    }
    return true;
}

bool PackageWriter::AppendModuleFirmwareB(const ModuleSlotTable& moduleSlots, QByteArray& package,
                                          PackageHeader& header) const {
    // This pass reads the records as the first pass stored them; a module without a second
    // firmware file is skipped.
    for (int position = 0; position < ModuleSlotTable::kSlotCount; ++position) {
        const int16_t id = moduleSlots.Record(position).ID();
        if (id == 0)
            continue;
        const CQuorraModule* module = FindModule(id);
        if (!module)
            return false;
        if (!module->SysFile_2.isEmpty() && !AppendPackageFile(FirmwarePath(module->SysFile_2), package,
                                                               header[PackageHeader::ModuleFirmwareB + position]))
            return false;
    }
    return true;
}

const CQuorraModule* PackageWriter::FindModule(int id) const {
    // A missing module shows its message here, so callers only return false.
    const CQuorraModule* module = m_project.GetConfigCollection().HardwareConfig.QuorraModules.Find(id);
    if (!module)
        PromptPort::MessageBox(QStringLiteral("Quorra module config error!"), MB_OK);
    return module;
}

bool PackageWriter::WriteCopy(const QString& package, const QByteArray& bytes) const {
    if (m_copyExtension.isEmpty())
        return true;
    const QFileInfo info(package);
    // The copy stands beside the package with the same base name: "proj.pkg" with copy extension
    // "ext" gives "proj.ext".
    const QString copy = info.dir().filePath(info.completeBaseName() + u'.' + m_copyExtension);
    if (WriteFile(copy, bytes))
        return true;
    // A failed copy takes the package with it, so no package is left without its copy.
    QFile::remove(copy);
    QFile::remove(package);
    return false;
}

QString PackageWriter::FirmwarePath(const QString& file) const {
    // WritePackage checks for a current model before any call, so GetCurrentModel is set here.
    return ProgramFolder::File(m_project.GetCurrentModel()->Path + QStringLiteral("/plcsys/") + file);
}

void PackageWriter::AddSummaryLines(uint32_t imageSize) const {
    const ProjectSettingValues& setting = m_project.GetSetting();
    // The size line reports the program image's slot size, padding included.
    AddOutputLine(FormatResourceText(kVersionLine, {QString::number(setting.Version), setting.Md5}));
    AddOutputLine(FormatResourceText(kSizeLine, {QString::number(imageSize)}));
    const ProjectSettingValues::ArchiveDate& date = setting.Date;
    // The date line is filled with the six parts of the archive date, from year to second.
    AddOutputLine(FormatNumbers(PromptPort::LoadString(kDateLine),
                                {date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second}));
}
