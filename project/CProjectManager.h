#pragma once
#include "config/model/CSoftwareConfigCollection.h"
#include "config/model/CSystemConfigCollection.h"
#include "config/model/ConfigModelHost.h"
#include "platform/Object.h"
#include "platform/ProjectArena.h"
#include "project/BuildRunningState.h"
#include "project/CAddrMonitorTableCollection.h"
#include "project/CBuildOption.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"
#include "project/CProjectSetting.h"
#include "project/CSymbolTableCollection.h"
#include "project/CVerifyCollection.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectExtension.h"
#include "project/ProjectFileSignature.h"
#include "project/ProjectSnapshot.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class ProjectShell;

// The project document: the one open project with every collection of project data, the device catalog and
// the current model, and the ".szp" project file that holds them. Between projects it is emptied, not
// rebuilt. The shell installs itself and the ladder and code layers install their extension, since they sit
// above it.
class CProjectManager : public CObject, private ConfigModelHost {
public:
    // The format version this program writes and the newest it reads.
    static constexpr int32_t kFormatVersion = kCurrentProjectVersion;
    // Far beyond any program of the PLCs it is made for; a larger project file is refused before it is read.
    static constexpr qint64 kLargestProjectFile = qint64(64) << 20;
    // The largest IL listing a project gives whose file is within kLargestProjectFile (a build reads its copy of
    // the project from those bytes, under the same bound), rounded up to whole MiB; a larger IL file is refused
    // before it is read. Each element gives its line, and at most two stack or block lines (MPS, MRD, MPP, ANB,
    // ORB) come per element: in the branch tree the elements are the leaves and every branch has two members or
    // more. Stored, an element takes at least 22 bytes besides its operands (class tag 2, type 2, serial index 4,
    // neighbour lists 8, operand count 2, its entries in the lists of its two junctions 4), and each operand at
    // least 20 (class tag 2, kind, style and position 12, a text of at least one UTF-16 character 6). The line
    // holds the name (at most 6 characters in the models' catalogs) and CR LF: with its two stack or block lines
    // of 5 bytes, at most 18 bytes for the element's 22. An operand adds two blanks (three for the first) and an
    // address: its own text, stored in 2 bytes a character, or the address of a symbol or subroutine, an element
    // address of at most 8 characters: at most 11 bytes for a one-character text's 20, and at most half of what a
    // longer text takes. So the listing is at most 18/22 of the project file, 52.4 MiB. User instructions are left
    // out: their names have any length, and their lines do not import.
    static constexpr qint64 kLargestIlListing = qint64(53) << 20;
    // Converts a PMW project file into an IL file, both named by 8-bit file names: 1 when the IL file was
    // written, 0 after the converter showed its own message. The program installs the converter library's.
    using PmwConverter = std::function<int(const char* pmwPath, const char* ilPath)>;

    explicit CProjectManager(std::unique_ptr<OnlineMonitor> monitor = nullptr);
    ~CProjectManager() override;
    CProjectManager(const CProjectManager&) = delete;
    CProjectManager& operator=(const CProjectManager&) = delete;

    // Not owned; must outlive its installation. Null uninstalls.
    void SetShell(ProjectShell* shell) { m_shell = shell; }
    ProjectShell* GetShell() const { return m_shell; }
    void SetExtension(std::unique_ptr<ProjectExtension> extension) { m_extension = std::move(extension); }
    void SetPmwConverter(PmwConverter converter) { m_pmwConverter = std::move(converter); }
    ProjectExtension* GetExtension() const { return m_extension.get(); }

    // A new project for a model the user picks. The shell has closed the previous project. False on Cancel.
    bool NewProject();
    // Reads a project file into the closed, empty project. Every refusal shows its message and leaves the
    // project closed and empty. On success the shell stores the path.
    bool ReadProjectFile(const QString& path);
    // Writes the project to `path` (the shell has set the name first). The file is replaced only once written
    // whole: a failure leaves the previous file as it was, keeps the modified flag and returns false. Data that
    // refuses to be stored (a damaged network) shows its message first.
    bool WriteProjectFile(const QString& path);
    // The project file's content; called only by the operations above and below.
    void Serialize(CArchive& ar) override;
    // The open project as it stands: the bytes the save writes, with the name, path, model, and the file date and
    // MD5 that the file does not hold. GUI thread. None when the project does not store (data that refuses to be
    // stored shows its message first).
    std::optional<ProjectSnapshot> TakeSnapshot();
    // Makes this closed, empty document a private copy of the project the snapshot was taken of: it reads the
    // snapshot's bytes (the archive carries this document, so two documents stand side by side) and takes what the
    // file does not hold. Runs on whichever thread owns this document; it reaches nothing of another document.
    // False when the bytes do not read back.
    bool ReadSnapshot(const ProjectSnapshot& snapshot);

    // Adapts the open project to `newModel`, which the caller has already made current, after the user
    // confirmed (string 672): nodes of built-in types the new model lacks go, the model's catalogs, node
    // models, system symbols and user-instruction types are loaded again, and a BD board or bus modules the new
    // model does not know leave the configuration. False, with nothing changed, for a missing or unchanged
    // model, when the user declines, and (after a message) when the new model's node types cannot be read;
    // then the caller makes `previousModel` current again.
    bool ChangeDeviceType(CDeviceType* newModel, CDeviceType* previousModel);
    // Numbers the networks and rebuilds the address cross-reference index, which the ladder layer keeps.
    void RebuildCrossReference();
    // Tells the shell's windows, then the layers above, that the objects are about to go; whoever frees project
    // objects that a window may show calls it first, while they still live.
    void TellObjectsGoing(const ProjectObjectsGoing& going);
    // A project of the current model (the shell had the user choose it) built from the program of an IL text
    // file, or of a PMW project file through the converter: the model's catalogs and symbols, one user symbol
    // table, a new project's settings and the model's factory configuration, named "未命名"; its C files come
    // with its first write. A failed import leaves the project closed and empty; an IL text past
    // kLargestIlListing is not read.
    enum class ImportResult { Imported, Failed, ListingTooLarge };
    ImportResult ImportIlText(const QString& path);
    ImportResult ImportPmwProject(const QString& path);
    // Empties the open project: program units, C files, user instructions, watch table rows and the model's
    // bus-module catalog go, the configuration returns to its factory values, and the path, the model and the
    // modified flag are cleared. The name, the symbol tables and the settings stay until the next project.
    void CloseProject();

    // The name without a trailing ".szp", or ".bl"; "未命名" for a new project.
    QString GetProjectName() const;
    // The project file's folder with a trailing separator; empty while the project has no path.
    QString GetProjectDir() const;
    // Where the build writes: the project folder, then a folder named after the project.
    QString GetBuildDir() const;
    // Writes the user C files and user instruction sources into the build folder; false at the first failure.
    bool CopyUserSources();
    // The version of the file being read while a read is under way, otherwise kFormatVersion.
    int32_t GetFormatVersion() const { return m_formatVersion; }

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }
    CProjectSetting& GetSetting() { return m_setting; }
    bool IsModified() const { return m_modified; }
    // Marking the project modified counts as a change, saved or not.
    void SetModified(bool modified = true) {
        m_modified = modified;
        if (modified)
            ++m_changes;
    }
    // Whether the project changed after the last build took its copy: that build's output does not hold it.
    bool ChangedSinceBuildCopy() const { return m_changes != m_changesAtBuildCopy; }
    OnlineMonitor* GetMonitor() const { return m_monitor.get(); }
    // Starts a build of the open project on the compile thread and returns at once; GUI thread only. The build
    // reads a snapshot taken here; the compile thread saves a modified project with the snapshot's bytes first
    // (SaveSnapshot), and a save that fails ends the build with line 659 "工程编译失败！" alone. True when the build
    // started: build-running is set then (listeners hear of it), build-succeeded cleared, and the networks
    // numbered. When the build ends, build-succeeded holds its result (a package build only; a listing leaves it
    // cleared) before build-running is cleared and RunningChanged(false) is sent. False, with nothing started and
    // build-running as it was, while a build runs, for a project never saved (line 598 "请先保存工程！"), or when
    // the project does not store or the compile thread cannot be started (line 659).
    bool StartCompile(CBuildOption::Mode mode);
    // GUI thread, for a program that is ending: the running build stops at its next step (a save it makes is
    // finished first) and ends as a failed build. Nothing when no build runs.
    void StopBuild() {
        if (m_extension)
            m_extension->StopBuild();
    }
    // On any thread, for a snapshot to be saved: writes its bytes to its path as the save does; the snapshot then
    // holds the written file's date and MD5. False when the file could not be written.
    static bool SaveSnapshot(ProjectSnapshot& snapshot);
    // On the GUI thread once the build saved its snapshot: the settings describe the file, and the project is no
    // longer modified unless it changed after the snapshot was taken.
    void SnapshotSaved(const ProjectSnapshot& snapshot);
    // Called by the build as it ends: the result, then build-running cleared.
    void EndBuild(bool succeeded);
    // The result of the last package build; false while one runs.
    bool IsBuildSucceeded() const { return m_buildSucceeded; }
    // Marks the project modified when an open editor document holds changes; always true.
    bool UpdateModifiedFromDocuments();
    // Set while a build runs (the build drives it); listeners of the state hear when builds start and end.
    bool IsBuildRunning() const { return m_buildRunning.IsRunning(); }
    void SetBuildRunning(bool running) { m_buildRunning.SetRunning(running); }
    BuildRunningState& GetBuildRunningState() { return m_buildRunning; }
    // Null while no project is open.
    CDeviceType* GetCurrentModel() const { return m_currentModel.get(); }
    void SetCurrentModel(CDeviceType* model) { m_currentModel = model ? model->Share() : nullptr; }
    CDeviceTypeCollection& GetDeviceTypes() { return m_deviceTypes; }
    // The current model's catalogs.
    CConfigCollection& GetConfigCollection() { return m_configCollection; }
    CSystemConfigCollection& GetSystemConfig() { return m_systemConfig; }
    CSoftwareConfigCollection& GetSoftwareConfig() { return m_softwareConfig; }
    CAddrMonitorTableCollection& GetMonitorTables() { return m_monitorTables; }
    CSymbolTableCollection& GetSymbolTables() { return m_symbolTables; }
    const CVerifyCollection& GetVerifyCollection() const { return m_verifyCollection; }
    // The memory of the project read from a file or snapshot, while it is open; null otherwise.
    ProjectArena* GetArena() const { return m_arena.get(); }

private:
    // What a read changes besides the collections, taken before it so that a failed read can put it back.
    struct KeptState {
        QString name;
        CProjectSetting setting;
        CSystemConfigCollection systemConfig;
        CSoftwareConfigCollection softwareConfig;
    };

    // How a read ended; a refusal's messages show once the read's memory has gone.
    enum class ReadResult { Read, Refused, NotProject, VersionTooNew, UnknownModel };
    class Refusal;

    // Reads the project into the arena the caller has just made for it.
    ReadResult ReadFrom(QIODevice& file);
    // What a file's first bytes tell: Read when they begin a project this program reads, NotProject or
    // VersionTooNew when they refuse it, Refused when they are too few to tell.
    ReadResult ReadHead(const QByteArray& head) const;
    // Reads the signature and format version, which it returns; throws a Refusal for a file it refuses.
    int32_t ReadSignatureAndVersion(CArchive& ar) const;
    static void ShowRefusal(ReadResult result);
    bool WriteTo(QIODevice& file);
    // The bytes the save writes; none without a model or when the project does not store.
    std::optional<QByteArray> StoredBytes();
    // Writes the stored bytes to `path`, replacing the file only once they are all written; then the project is
    // no longer modified and the settings describe the file.
    bool SaveBytes(const QString& path, const QByteArray& bytes);
    void Load(CArchive& ar);
    void SerializeSections(CArchive& ar);
    void SerializeExtensionSection(CArchive& ar, void (ProjectExtension::*section)(CArchive&));
    void LoadModelCatalogs();
    // What a new project and an import start from: the current model's catalogs and system symbols, one user
    // symbol table, the name "未命名", the model's factory configuration and a new project's settings.
    void StartProject();
    void DiscardFailedRead(KeptState kept);
    // The import's project from the IL text that `readIl` delivers: none when it cannot, `tooLarge` set when the
    // text is past kLargestIlListing.
    ImportResult Import(const std::function<std::optional<QByteArray>(bool& tooLarge)>& readIl);
    // The IL text the converter makes of the PMW file, in a folder of the conversion's own.
    std::optional<QByteArray> ConvertPmwProject(const QString& path, bool& tooLarge) const;

    int GetProjectVersion() const override { return m_formatVersion; }
    ModelSerialPorts SerialPorts() const override;

    // The memory of the project read last, and of its layout; it goes last, once what it holds has gone.
    std::unique_ptr<ProjectArena> m_arena;
    QString m_name;
    QString m_path;
    CProjectSetting m_setting;
    bool m_modified = false;
    // Changes made to the project, and their count when the last build took its copy. GUI thread only.
    quint64 m_changes = 0;
    quint64 m_changesAtBuildCopy = 0;
    std::unique_ptr<OnlineMonitor> m_monitor;
    BuildRunningState m_buildRunning;
    std::atomic<bool> m_buildSucceeded = false;
    const QString m_signature = ProjectFileSignature::Text();
    int32_t m_formatVersion = kFormatVersion;
    std::shared_ptr<CDeviceType> m_currentModel; // a model of m_deviceTypes, of this load or an earlier one
    CDeviceTypeCollection m_deviceTypes;
    CConfigCollection m_configCollection;
    CSystemConfigCollection m_systemConfig{this};
    CSoftwareConfigCollection m_softwareConfig{this};
    CAddrMonitorTableCollection m_monitorTables;
    CVerifyCollection m_verifyCollection;
    CSymbolTableCollection m_symbolTables;
    // The watch rows' stored symbols follow every change of the symbols.
    CSymbolTableCollection::Subscription m_watchSymbols;
    // Holds program units and what refers to the catalogs above, so it goes first.
    std::unique_ptr<ProjectExtension> m_extension;
    ProjectShell* m_shell = nullptr;
    PmwConverter m_pmwConverter;
    // The size of the bytes stored or read last: the next store is about as large, so its buffer is made that large
    // at once.
    qsizetype m_lastStoredSize = 0;
};
