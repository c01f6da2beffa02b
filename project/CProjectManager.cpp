#include "project/CProjectManager.h"

#include "platform/Archive.h"
#include "platform/ByteFile.h"
#include "platform/PromptPort.h"
#include "platform/RegularFile.h"
#include "platform/RunAtOnce.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"
#include "project/AbsentCollection.h"
#include "project/OperandContext.h"
#include "project/ProjectShell.h"
#include "project/WatchRowSymbols.h"
#include "project/base/CMD5Checksum.h"
#include "project/base/OutputLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>

namespace {

// About what a project takes in memory for each byte of its file, mapped as the read starts (an open of a 10 MB file
// writes some 86 MB).
constexpr std::size_t kMemoryPerFileByte = 8;
constexpr int kUnnamedProject = 646;
constexpr int kProjectFileMissing = 647;
constexpr int kOpenFailed = 648;
constexpr int kModelNotSupported = 649;
constexpr int kNotProjectFile = 650;
constexpr int kVersionTooNew = 651;
constexpr int kConfirmModelChange = 672;
constexpr int kSaveProjectFirst = 598;
constexpr int kBuildFailed = 659;
constexpr int kModelWithoutNodeTypes = 896;
// Node types from this id on are the ladder's structure and the user instructions, which no model change drops.
constexpr int32_t kFirstKeptNodeType = 999;

// The first versions whose files hold each optional section.
constexpr int32_t kFirstWithMonitorTables = 3;
constexpr int32_t kFirstWithUserInstructions = 6;
constexpr int32_t kFirstWithSettingsRecord = 8;

// The format version is the file's while it is read, and the current one again afterwards, however the read ends.
class ReadVersionScope {
public:
    explicit ReadVersionScope(int32_t& version) : m_version(version) {}
    ~ReadVersionScope() { m_version = CProjectManager::kFormatVersion; }
    ReadVersionScope(const ReadVersionScope&) = delete;
    ReadVersionScope& operator=(const ReadVersionScope&) = delete;

private:
    int32_t& m_version;
};

// The MD5 of a project file's bytes, worked out beside the caller while it reads or writes the file. A small
// file's digest costs less than starting a thread, so it is worked out at once.
class DigestMeanwhile {
public:
    explicit DigestMeanwhile(const QByteArray& bytes) {
        constexpr qsizetype kSmallestOnThread = 64 * 1024;
        if (bytes.size() < kSmallestOnThread)
            m_digest = CMD5Checksum::GetDigest(bytes);
        else
            m_task.emplace([this, bytes] { m_digest = CMD5Checksum::GetDigest(bytes); });
    }
    QString Get() {
        if (m_task)
            m_task->Wait();
        return m_digest;
    }

private:
    QString m_digest;
    std::optional<TaskBeside> m_task; // after m_digest: it writes there
};

// The bytes of an IL file; none for anything but a regular file within the bound that reads whole.
std::optional<QByteArray> ReadIlFile(const QString& path, bool& tooLarge) {
    RegularFile::Status status = RegularFile::Status::Opened;
    std::optional<QByteArray> text = RegularFile::Read(path, CProjectManager::kLargestIlListing, &status);
    tooLarge = status == RegularFile::Status::TooLarge;
    return text;
}

// Writes a project file's bytes to `path`, replacing the file only once they are all written; their MD5, or none
// when the file could not be written.
std::optional<QString> WriteProjectBytes(const QString& path, const QByteArray& bytes) {
    DigestMeanwhile digest(bytes);
    if (!SaveFile::WriteBytes(path, bytes))
        return std::nullopt;
    return digest.Get();
}

} // namespace

CProjectManager::CProjectManager(std::unique_ptr<OnlineMonitor> monitor) : m_monitor(std::move(monitor)) {
    m_watchSymbols = m_symbolTables.Subscribe(
        [this](const CSymbolTable*) { WatchRowSymbols::TakeCurrent(m_monitorTables, m_symbolTables); });
}

CProjectManager::~CProjectManager() {
    if (m_extension)
        m_extension->WaitForBuild();
}

bool CProjectManager::StartCompile(CBuildOption::Mode mode) {
    if (m_path.isEmpty()) {
        AddOutputLine(PromptPort::LoadString(kSaveProjectFirst));
        return false;
    }
    if (!m_buildRunning.TryClaim())
        return false;
    m_buildSucceeded = false;
    // The project is written once: the save of a modified project writes the very bytes the build reads, on the
    // compile thread (SaveSnapshot).
    const bool save = m_modified;
    if (save && m_shell)
        m_shell->CommitEditedSources();
    std::optional<ProjectSnapshot> snapshot = TakeSnapshot();
    if (!snapshot) {
        AddOutputLine(PromptPort::LoadString(kBuildFailed));
        m_buildRunning.SetRunning(false);
        return false;
    }
    snapshot->save = save;
    // The copy the last build took is still the last one when this one does not start.
    const quint64 changesAtLastCopy = std::exchange(m_changesAtBuildCopy, m_changes);
    if (!m_extension || !m_extension->StartBuild(CBuildOption(mode), std::move(*snapshot))) {
        m_changesAtBuildCopy = changesAtLastCopy;
        m_buildRunning.SetRunning(false);
        return false;
    }
    return true;
}

void CProjectManager::EndBuild(bool succeeded) {
    m_buildSucceeded = succeeded;
    m_buildRunning.SetRunning(false);
}

bool CProjectManager::UpdateModifiedFromDocuments() {
    if (m_shell && m_shell->AnyDocumentModified())
        SetModified();
    return true;
}

bool CProjectManager::NewProject() {
    m_deviceTypes.LoadDeviceTypes();
    CDeviceType* model = m_shell ? m_shell->ChooseDeviceType(m_deviceTypes, m_currentModel.get()) : nullptr;
    if (!model)
        return false;
    SetCurrentModel(model);
    SetModified();
    StartProject();
    if (m_extension)
        m_extension->CreateNewProjectContent();
    return true;
}

void CProjectManager::StartProject() {
    LoadModelCatalogs();
    m_symbolTables.AddUserSymbolTable();
    m_name = PromptPort::LoadString(kUnnamedProject);
    m_systemConfig.InitDefaultSystemConfig();
    static_cast<ProjectSettingValues&>(m_setting) = ProjectSettingValues::ForNewProject();
}

CProjectManager::ImportResult CProjectManager::ImportIlText(const QString& path) {
    return Import([&path](bool& tooLarge) { return ReadIlFile(path, tooLarge); });
}

CProjectManager::ImportResult CProjectManager::ImportPmwProject(const QString& path) {
    return Import([this, &path](bool& tooLarge) { return ConvertPmwProject(path, tooLarge); });
}

CProjectManager::ImportResult
CProjectManager::Import(const std::function<std::optional<QByteArray>(bool& tooLarge)>& readIl) {
    if (!m_currentModel)
        return ImportResult::Failed;
    StartProject();
    bool tooLarge = false;
    const std::optional<QByteArray> text = readIl(tooLarge);
    if (text && m_extension && m_extension->GenerateProgramUnits(TextCodec::FromAnsi(*text)))
        return ImportResult::Imported;
    CloseProject();
    m_symbolTables.RemoveAll();
    return tooLarge ? ImportResult::ListingTooLarge : ImportResult::Failed;
}

std::optional<QByteArray> CProjectManager::ConvertPmwProject(const QString& path, bool& tooLarge) const {
    // Not "tmp.il" in the program folder, which may be read-only and is shared by every running copy; the
    // folder goes with the conversion however it ends.
    const QTemporaryDir folder;
    if (!m_pmwConverter || !folder.isValid())
        return std::nullopt;
    const QString ilPath = folder.filePath(QStringLiteral("tmp.il"));
    // The converter decodes both as file names.
    if (m_pmwConverter(QFile::encodeName(path).constData(), QFile::encodeName(ilPath).constData()) == 0)
        return std::nullopt;
    return ReadIlFile(ilPath, tooLarge);
}

void CProjectManager::CloseProject() {
    TellObjectsGoing({ProjectObjectsGoing::What::Content});
    if (m_extension)
        m_extension->Clear();
    m_monitorTables.ClearEntries();
    m_symbolTables.RemoveAll();
    m_configCollection.HardwareConfig.QuorraModules.Clear();
    m_systemConfig.InitDefaultSystemConfig();
    m_path.clear();
    m_currentModel = nullptr;
    m_modified = false;
    m_arena.reset();
}

// A project file refused for a reason its reader knows before the end of the file.
class CProjectManager::Refusal : public std::exception {
public:
    explicit Refusal(ReadResult result) : m_result(result) {}
    const char* what() const noexcept override { return "project file refused"; }
    ReadResult Result() const { return m_result; }

private:
    ReadResult m_result;
};

bool CProjectManager::ReadProjectFile(const QString& path) {
    QFile file;
    switch (RegularFile::Open(file, path, kLargestProjectFile)) {
    case RegularFile::Status::Opened:
        break;
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable:
        PromptPort::MessageBox(kProjectFileMissing);
        return false;
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        PromptPort::MessageBox(kOpenFailed);
        return false;
    }
    // The read replaces the watch tables and whatever a closed project kept.
    TellObjectsGoing({ProjectObjectsGoing::What::Content});
    KeptState kept{m_name, m_setting, m_systemConfig, m_softwareConfig};
    m_name = QFileInfo(path).fileName();
    // A file whose head refuses it is not read further.
    constexpr qint64 kHeadBytes = 256;
    ReadResult result = ReadHead(file.peek(kHeadBytes));
    QString digest;
    qsizetype size = 0;
    if (result == ReadResult::Read || result == ReadResult::Refused) {
        // The project's blocks come from an arena of its own, which goes once the project has gone; the file's
        // bytes too, whose pages the project takes over once they have gone.
        m_arena = std::make_unique<ProjectArena>(kMemoryPerFileByte * std::size_t(file.size()));
        const ProjectArena::Scope arena(m_arena.get());
        // Read whole once: the archive reads these bytes, and the settings' digest is theirs.
        const std::optional<QByteArray> bytes = RegularFile::ReadRest(file, kLargestProjectFile);
        file.close();
        result = ReadResult::Refused;
        if (bytes) {
            DigestMeanwhile digestMeanwhile(*bytes);
            ByteFile held(*bytes);
            result = ReadFrom(held);
            digest = digestMeanwhile.Get();
            size = bytes->size();
        }
    } // the bytes go before a failed read gives back what it took
    if (result != ReadResult::Read) {
        file.close();
        DiscardFailedRead(std::move(kept));
        ShowRefusal(result);
        return false;
    }
    m_setting.RefreshArchiveInfo(path, digest);
    m_lastStoredSize = size;
    return true;
}

void CProjectManager::ShowRefusal(ReadResult result) {
    switch (result) {
    case ReadResult::Read:
        return;
    case ReadResult::UnknownModel:
        PromptPort::MessageBox(kModelNotSupported);
        return;
    case ReadResult::NotProject:
        PromptPort::MessageBox(kNotProjectFile);
        break;
    case ReadResult::VersionTooNew:
        PromptPort::MessageBox(kVersionTooNew);
        break;
    case ReadResult::Refused:
        break;
    }
    PromptPort::MessageBox(kOpenFailed);
}

CProjectManager::ReadResult CProjectManager::ReadFrom(QIODevice& file) {
    const WaitCursor wait;
    const ReadVersionScope versionScope(m_formatVersion);
    const ProjectArena::Scope arena(m_arena.get());
    try {
        CArchive ar(file, CArchive::load, kLargestProjectFile);
        ar.SetDocument(this);
        Serialize(ar);
        ar.Close();
    } catch (const Refusal& refusal) {
        return refusal.Result();
    } catch (...) {
        return ReadResult::Refused;
    }
    return m_currentModel ? ReadResult::Read : ReadResult::UnknownModel;
}

CProjectManager::ReadResult CProjectManager::ReadHead(const QByteArray& head) const {
    ByteFile file(head);
    try {
        CArchive ar(file, CArchive::load);
        ReadSignatureAndVersion(ar);
        return ReadResult::Read;
    } catch (const Refusal& refusal) {
        return refusal.Result();
    } catch (...) {
        return ReadResult::Refused;
    }
}

int32_t CProjectManager::ReadSignatureAndVersion(CArchive& ar) const {
    if (ar.ReadString() != m_signature)
        throw Refusal(ReadResult::NotProject);
    const int32_t version = ar.ReadInt32();
    if (version > kFormatVersion)
        throw Refusal(ReadResult::VersionTooNew);
    return version;
}

void CProjectManager::DiscardFailedRead(KeptState kept) {
    TellObjectsGoing({ProjectObjectsGoing::What::Content});
    m_name = std::move(kept.name);
    m_setting = std::move(kept.setting);
    m_systemConfig = kept.systemConfig;
    m_softwareConfig = kept.softwareConfig;
    m_currentModel = nullptr;
    m_modified = false;
    m_monitorTables.ClearEntries();
    m_symbolTables.RemoveAll();
    if (m_extension)
        m_extension->Clear();
    m_arena.reset();
}

bool CProjectManager::WriteProjectFile(const QString& path) {
    m_path = path;
    if (!m_currentModel)
        return false;
    if (m_shell)
        m_shell->CommitEditedSources();
    const std::optional<QByteArray> bytes = StoredBytes();
    return bytes && SaveBytes(path, *bytes);
}

std::optional<QByteArray> CProjectManager::StoredBytes() {
    if (!m_currentModel)
        return std::nullopt;
    // Written, saved or built from and gone while the project lives, in its memory.
    const ProjectArena::Scope arena(m_arena.get());
    ByteFile file;
    file.Reserve(m_lastStoredSize + m_lastStoredSize / 8);
    if (!WriteTo(file))
        return std::nullopt;
    m_lastStoredSize = file.Bytes().size();
    return file.Bytes();
}

bool CProjectManager::SaveBytes(const QString& path, const QByteArray& bytes) {
    const std::optional<QString> md5 = WriteProjectBytes(path, bytes);
    if (!md5)
        return false;
    m_modified = false;
    m_setting.RefreshArchiveInfo(path, *md5);
    return true;
}

bool CProjectManager::SaveSnapshot(ProjectSnapshot& snapshot) {
    const std::optional<QString> md5 = WriteProjectBytes(snapshot.path, snapshot.bytes);
    if (!md5)
        return false;
    snapshot.date = CProjectSetting::ArchiveDateOf(snapshot.path);
    snapshot.md5 = *md5;
    return true;
}

void CProjectManager::SnapshotSaved(const ProjectSnapshot& snapshot) {
    m_setting.Date = snapshot.date;
    m_setting.Md5 = snapshot.md5;
    if (!ChangedSinceBuildCopy())
        m_modified = false;
}

bool CProjectManager::WriteTo(QIODevice& file) {
    const WaitCursor wait;
    try {
        CArchive ar(file, CArchive::store);
        ar.SetDocument(this);
        Serialize(ar);
        ar.Close();
    } catch (const CArchiveException& error) {
        // Damaged data says what it is; a device that fails is the caller's to report.
        if (error.GetCause() == CArchiveException::Cause::Refused)
            PromptPort::MessageBox(error.Message(), MB_OK);
        return false;
    } catch (...) {
        return false;
    }
    return true;
}

std::optional<ProjectSnapshot> CProjectManager::TakeSnapshot() {
    std::optional<QByteArray> bytes = StoredBytes();
    if (!bytes)
        return std::nullopt;
    return ProjectSnapshot{std::move(*bytes), m_name, m_path, m_currentModel->ID, m_setting.Date, m_setting.Md5};
}

bool CProjectManager::ReadSnapshot(const ProjectSnapshot& snapshot) {
    ByteFile file(snapshot.bytes);
    m_name = snapshot.name;
    m_arena = std::make_unique<ProjectArena>(kMemoryPerFileByte * std::size_t(snapshot.bytes.size()));
    if (ReadFrom(file) != ReadResult::Read)
        return false;
    m_path = snapshot.path;
    m_setting.Date = snapshot.date;
    m_setting.Md5 = snapshot.md5;
    return true;
}

void CProjectManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_signature << kFormatVersion << m_currentModel->ID;
        m_setting.Serialize(ar);
        SerializeSections(ar);
    } else {
        Load(ar);
        if (!m_currentModel)
            return;
    }
    if (m_extension && m_extension->CompleteUserFiles() && m_shell)
        m_shell->UserFilesAdded();
}

void CProjectManager::Load(CArchive& ar) {
    m_formatVersion = ReadSignatureAndVersion(ar);
    const int32_t modelId = ar.ReadInt32();
    m_deviceTypes.LoadDeviceTypes();
    SetCurrentModel(m_deviceTypes.FindDeviceType(modelId));
    if (!m_currentModel)
        return;
    if (m_formatVersion >= kFirstWithSettingsRecord)
        m_setting.Serialize(ar);
    LoadModelCatalogs();
    SerializeSections(ar);
    if (m_extension)
        m_extension->RegisterUserInstructions();
}

// Sections 2 to 8, as the format version holds them; storing writes them all.
void CProjectManager::SerializeSections(CArchive& ar) {
    const int32_t version = m_formatVersion;
    m_symbolTables.Serialize(ar);
    SerializeExtensionSection(ar, &ProjectExtension::SerializeProgramUnits);
    SerializeExtensionSection(ar, &ProjectExtension::SerializeCodeFiles);
    m_systemConfig.Serialize(ar);
    if (version >= kFirstWithMonitorTables)
        m_monitorTables.Serialize(ar);
    m_softwareConfig.Serialize(ar);
    if (version >= kFirstWithUserInstructions)
        SerializeExtensionSection(ar, &ProjectExtension::SerializeUserInstructions);
}

void CProjectManager::SerializeExtensionSection(CArchive& ar, void (ProjectExtension::*section)(CArchive&)) {
    if (m_extension)
        (m_extension.get()->*section)(ar);
    else
        AbsentCollection::Serialize(ar);
}

// The model's catalogs, then what the layers above build on them, then the model's system symbol tables.
void CProjectManager::LoadModelCatalogs() {
    // The catalogs outlive the project read.
    const ProjectArena::Scope outside(nullptr);
    TellObjectsGoing({ProjectObjectsGoing::What::Catalogs});
    m_configCollection.LoadSystemConfig(*m_currentModel);
    if (m_extension)
        m_extension->ModelCatalogsLoaded();
    m_symbolTables.LoadSystemSymbols(*m_currentModel);
}

ModelSerialPorts CProjectManager::SerialPorts() const {
    ModelSerialPorts model;
    for (const CSerialPortConfig* port : m_configCollection.HardwareConfig.SerialPorts.Records())
        model.ports.push_back({port->ID, port->Baud, port->DataBit, port->StopBit, port->Parity, port->WorkMode,
                               port->Protocol, port->StationNo});
    return model;
}

bool CProjectManager::ChangeDeviceType(CDeviceType* newModel, CDeviceType* previousModel) {
    if (newModel == nullptr || previousModel == nullptr || newModel == previousModel ||
        newModel->ID == previousModel->ID)
        return false;
    // A model whose catalog does not load would lose every element of every program.
    CConfigCollection newCatalogs;
    if (!newCatalogs.LoadSystemConfig(*newModel) || newCatalogs.LadderNodeTypeTable.GetCount() == 0) {
        PromptPort::MessageBox(kModelWithoutNodeTypes, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (PromptPort::MessageBox(kConfirmModelChange, MB_YESNOCANCEL) != IDYES)
        return false;
    SetCurrentModel(newModel);
    if (m_extension) {
        for (const CLadderNodeType* type : m_configCollection.LadderNodeTypeTable.Records()) {
            if (type->ID < kFirstKeptNodeType &&
                newCatalogs.LadderNodeTypeTable.FindLadderNodeType(type->ID) == nullptr) {
                TellObjectsGoing({ProjectObjectsGoing::What::LadderNodes, nullptr, type->ID});
                m_extension->RemoveNodesOfType(type->ID);
            }
        }
    }
    TellObjectsGoing({ProjectObjectsGoing::What::Catalogs});
    m_configCollection.LoadSystemConfig(*newModel);
    if (m_extension)
        m_extension->ModelCatalogsLoaded();
    m_symbolTables.ReloadSystemSymbols(*newModel);
    if (m_extension)
        m_extension->RegisterUserInstructions();
    m_systemConfig.DropUnknownModules(m_configCollection.HardwareConfig.BDModules,
                                      m_configCollection.HardwareConfig.QuorraModules);
    return true;
}

void CProjectManager::RebuildCrossReference() {
    if (m_extension)
        m_extension->RebuildCrossReference({&m_configCollection, &m_symbolTables,
                                            m_extension->GetProgramUnitDirectory(),
                                            m_softwareConfig.EditorOption().displayMode});
}

void CProjectManager::TellObjectsGoing(const ProjectObjectsGoing& going) {
    // The windows first: they may still read what the index refers to as they let go.
    if (m_shell)
        m_shell->ObjectsGoing(going);
    if (m_extension)
        m_extension->ObjectsGoing(going);
}

QString CProjectManager::GetProjectName() const {
    for (const QLatin1StringView extension : {QLatin1StringView(".szp"), QLatin1StringView(".bl")}) {
        if (m_name.endsWith(extension))
            return m_name.chopped(extension.size());
    }
    return m_name;
}

QString CProjectManager::GetProjectDir() const {
    if (m_path.isEmpty())
        return {};
    return QFileInfo(m_path).path() + u'/';
}

QString CProjectManager::GetBuildDir() const {
    return GetProjectDir() + GetProjectName();
}

bool CProjectManager::CopyUserSources() {
    return !m_extension || m_extension->CopyUserSources(GetBuildDir());
}
