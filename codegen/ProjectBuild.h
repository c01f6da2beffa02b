#pragma once
#include "codegen/BuildSteps.h"
#include "codegen/CBuildRedir.h"
#include "ladder/NetworksAtCopy.h"
#include "platform/WorkerThread.h"
#include "project/CBuildOption.h"

#include <chrono>
#include <memory>

class BuildCopy;
class CProjectManager;
class CodeProjectExtension;

// The builds of the open project. A build starts on the GUI thread with a copy of the project (BuildCopy.h),
// which the compile thread then builds (BuildSteps.h), so that the user may go on editing the open project. When
// the steps end, the open project takes over on the GUI thread what the build changed in its copy: the
// compile-error places (led back to the open project's networks as they stood when the copy was taken), the BD
// board id and the package's program-information record.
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

    // On the GUI thread: numbers every unit's networks, makes the build's copy of the project and starts the
    // compile thread on it, which ends the build through CProjectManager::EndBuild. False, after line 659, when the
    // copy cannot be made.
    bool Start(const CBuildOption& option);
    void Wait() { m_thread.Join(); }
    void SetToolTimeout(Milliseconds timeout) { m_toolTimeout = timeout; }
    // The time the tools of every build so far ran (compilers and archiver).
    std::chrono::nanoseconds ToolTime() const { return m_runner.ChildTime(); }

private:
    void CompileThread(const CBuildOption& option, bool monitorRunning);
    // On the GUI thread as the steps end: the open project takes over the changes of the copy, which then goes. The
    // configuration block's changes stay out of another project or model opened meanwhile.
    void TakeOver(const BuildSteps::Changes& changes);

    CProjectManager& m_document;
    CodeProjectExtension& m_code;
    CBuildRedir m_runner;
    Milliseconds m_toolTimeout = kDefaultToolTimeout;
    std::unique_ptr<BuildCopy> m_copy; // set from the start of a build until its changes are taken over
    NetworksAtCopy m_networksAtCopy;   // the open project's networks as m_copy was taken; GUI thread only
    WorkerThread m_thread;             // last, so the thread ends before the members it uses go
};
