#pragma once
#include "codegen/BuildSteps.h"
#include "codegen/CBuildRedir.h"
#include "ladder/NetworksAtCopy.h"
#include "platform/WorkerThread.h"
#include "project/CBuildOption.h"
#include "project/ProjectSnapshot.h"

#include <chrono>
#include <stop_token>

class CProjectManager;
class CodeProjectExtension;

// The builds of the open project. A build starts on the GUI thread with a snapshot of the project; the compile
// thread reads it into a copy of its own (BuildCopy.h) and builds that (BuildSteps.h), so that the user may go on
// editing the open project. When the steps end and the copy is gone, the open project takes over on the GUI thread
// what the build changed in its copy: the compile-error places (led back to the open project's networks as they
// stood when the snapshot was taken), the BD board id and the package's program-information record.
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

    // On the GUI thread, with the snapshot the document has just taken (nothing has changed since): numbers every
    // unit's networks as the copy numbers its own, and starts the compile thread on the snapshot. This is the moment
    // the build's copy is taken. The build ends through CProjectManager::EndBuild. When the compile thread cannot be
    // started, or a package build's tasks do not fit under the task limit (line 972 says so), the build fails at
    // once with line 659 "工程编译失败！", before anything is saved or built: false.
    bool Start(const CBuildOption& option, ProjectSnapshot snapshot);
    // On the GUI thread, for a program that is ending: the running build stops at its next step, its tool ended
    // at once, and ends as a failed build that says it was stopped (line 973), its outputs as a failure leaves
    // them. A project save under way is finished first. Nothing when no build runs.
    void Stop() { m_stop.request_stop(); }
    void Wait() { m_thread.Join(); }
    void SetToolTimeout(Milliseconds timeout) { m_toolTimeout = timeout; }
    // The time the tools of every build so far ran (compilers and archiver).
    std::chrono::nanoseconds ToolTime() const { return m_runner.ChildTime(); }

private:
    void CompileThread(const CBuildOption& option, bool monitorRunning, ProjectSnapshot& snapshot,
                       const std::stop_token& stop);
    // On the GUI thread as the build ends: the open project takes over the changes of the copy of `snapshot`, whose
    // bytes (taken on this thread) are freed here. The configuration block's changes stay out of another project
    // or model opened meanwhile.
    void TakeOver(const BuildSteps::Changes& changes, ProjectSnapshot& snapshot);

    CProjectManager& m_document;
    CodeProjectExtension& m_code;
    CBuildRedir m_runner;
    Milliseconds m_toolTimeout = kDefaultToolTimeout;
    NetworksAtCopy m_networksAtCopy; // the open project's networks as the snapshot was taken; GUI thread only
    std::stop_source m_stop;         // of the running build; made anew on the GUI thread as a build starts
    WorkerThread m_thread;           // last, so the thread ends before the members it uses go
};
