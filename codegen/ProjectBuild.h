#pragma once
#include "codegen/CBuildRedir.h"
#include "platform/WorkerThread.h"
#include "project/CBuildOption.h"

#include <QStringList>
#include <chrono>

class CProjectManager;
class CLogicProg;
class CodeProjectExtension;
class GeneratorState;
class IlEmission;
class QIODevice;
struct BuildPaths;

// The build of the open project on the compile thread: the IL listing of every program unit, or the C source,
// the family's cross toolchain and the download package. Every step reports to the build output. The document
// has claimed build-running and the project takes no edits meanwhile, so the thread reads it without locks, but for
// the layout of networks the GUI shows, which takes turns with each network's walk (ladder/BuildWalkLock.h); it
// changes only the compile-error list, the BD board id of the configuration block and the package record.
class ProjectBuild {
public:
    using Milliseconds = std::chrono::milliseconds;
    // How long one tool may run before it is stopped and the build fails.
    static constexpr Milliseconds kDefaultToolTimeout = std::chrono::minutes(10);

    ProjectBuild(CProjectManager& document, CodeProjectExtension& code);
    // Waits for a running build.
    ~ProjectBuild();
    ProjectBuild(const ProjectBuild&) = delete;
    ProjectBuild& operator=(const ProjectBuild&) = delete;

    // On the GUI thread: numbers every unit's networks and starts the compile thread, which ends the build through
    // CProjectManager::EndBuild.
    bool Start(const CBuildOption& option);
    void Wait() { m_thread.Join(); }
    void SetToolTimeout(Milliseconds timeout) { m_toolTimeout = timeout; }
    // The time the tools of every build so far ran (compilers and archiver).
    std::chrono::nanoseconds ToolTime() const { return m_runner.ChildTime(); }

private:
    void CompileThread(const CBuildOption& option, bool monitorRunning);
    bool Build(const CBuildOption& option);
    bool WriteIlListing(const BuildPaths& paths);
    bool GenerateCSource(const BuildPaths& paths, GeneratorState& generator);
    // The unit's C function and its open-block checks; false after its lines.
    bool GenerateUnit(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, QIODevice& file);
    bool RunToolchain(const BuildPaths& paths);
    bool RunArmGcc(const BuildPaths& paths);
    bool RunLinuxGcc(const BuildPaths& paths);
    // Runs one tool in the build folder; false when it cannot start, runs past the time-out (it is stopped) or
    // exits with a status other than 0, after a line saying so.
    bool RunTool(const QStringList& arguments, const QString& buildDir);
    // Deletes the C source and the copies of the user C files and user instruction sources.
    void RemoveSourceCopies(const BuildPaths& paths) const;
    // Packs the image when its tools succeeded and reports the package; the image goes either way.
    bool PackImage(const BuildPaths& paths, bool imageMade);
    QStringList UserSourceNames() const;

    CProjectManager& m_document;
    CodeProjectExtension& m_code;
    CBuildRedir m_runner;
    Milliseconds m_toolTimeout = kDefaultToolTimeout;
    WorkerThread m_thread; // last, so the thread ends before the members it uses go
};
