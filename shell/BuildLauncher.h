#pragma once

// Starts builds of the open project for the frame's build commands. A build claims the project's build-running
// state for as long as it runs; the end of that state reaches GUI-thread listeners as a queued notice.
class BuildLauncher {
public:
    enum Mode { StatementList = 0, Compile = 1 };

    virtual ~BuildLauncher() = default;

    // False when no build started.
    virtual bool StartCompile(Mode mode) = 0;
    // Whether the build that ended last produced its output.
    virtual bool LastBuildSucceeded() const = 0;
    // Whether the project changed after the last build took its copy, so that its output lacks the change.
    virtual bool ProjectChangedSinceCopy() const = 0;
};
