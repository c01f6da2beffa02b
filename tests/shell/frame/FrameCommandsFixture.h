#pragma once
#include "platform/UndoHistory.h"
#include "shell/BuildLauncher.h"
#include "shell/DownloadFiles.h"
#include "tests/shell/ProjectCommandsFixture.h"
#include "tests/support/EventLoop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// A frame that records what its commands ask of the ladder windows and answers the undo drop-downs with the
// history it is given, or with the active document window's when given none.
class LadderSeamFrame : public CMainFrame {
public:
    LadderSeamFrame() {
        // The active editor's undo and redo, enabled while it has a history.
        for (const unsigned id : {UndoHistory::kUndoCommand, UndoHistory::kRedoCommand}) {
            MapCommand(id, [] {});
            MapUpdate(id, [this](CCmdUI& ui) { ui.Enable(ActiveUndoHistory() != nullptr); });
        }
    }
    bool IsLadderViewActive() const override { return ladderActive; }
    void InvalidateVisibleLadderViews() override { ++invalidations; }
    // The given history, else the active document window's.
    UndoHistory* ActiveUndoHistory() const override {
        return history != nullptr ? history : CMainFrame::ActiveUndoHistory();
    }

    bool ladderActive = false;
    int invalidations = 0;
    UndoHistory* history = nullptr;
};

// Builds nothing: records the starts, claims the build-running state as a build does and ends it when told.
class FakeBuildLauncher : public BuildLauncher {
public:
    explicit FakeBuildLauncher(CProjectManager& project) : m_project(project) {}

    bool StartCompile(Mode mode) override {
        modes << mode;
        m_project.SetBuildRunning(true);
        return true;
    }
    bool LastBuildSucceeded() const override { return succeeded; }
    bool ProjectChangedSinceCopy() const override { return false; }
    // The compile thread's end: the flags, then the running state released.
    void Finish(bool success) {
        succeeded = success;
        m_project.SetBuildRunning(false);
    }

    QList<Mode> modes;
    bool succeeded = false;

private:
    CProjectManager& m_project;
};

class FrameCommandsTest : public ProjectFrameFixture<LadderSeamFrame> {
protected:
    void SetUp() override {
        ProjectFrameFixture::SetUp();
        launcher = std::make_unique<FakeBuildLauncher>(Document());
        frame->SetBuildLauncher(launcher.get());
    }
    void TearDown() override {
        frame->SetBuildLauncher(nullptr);
        ProjectFrameFixture::TearDown();
    }

    // A new project saved as "plant.szp" in the work folder.
    void SavedProject() {
        NewProject();
        SaveAs(Work(QStringLiteral("plant.szp")));
        ASSERT_FALSE(Document().IsModified());
    }
    int DialogsShown() const {
        return static_cast<int>(std::count_if(prompts.Shown().begin(), prompts.Shown().end(),
                                              [](const ShownPrompt& p) { return p.kind == ShownPrompt::Kind::Dialog; }));
    }
    DownloadFiles Files() const { return DownloadFiles::Of(Document()); }
    QDateTime ProjectFileTime() const { return QFileInfo(Files().projectFilePath).lastModified(); }
    // The package as a build leaves it (or a file of that size at `path`), last modified at `time`.
    void WritePackage(const QDateTime& time, const QString& path) const {
        QDir().mkpath(QFileInfo(path).path());
        QFile package(path);
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write(QByteArray(600, '\0'));
        // Written out first, so closing the file does not set the time again.
        ASSERT_TRUE(package.flush());
        ASSERT_TRUE(package.setFileTime(time, QFileDevice::FileModificationTime));
    }
    void WritePackage(const QDateTime& time) const { WritePackage(time, Files().packagePath); }
    static bool WaitFor(const std::function<bool()>& condition) { return ProcessEventsUntil(condition); }

    std::unique_ptr<FakeBuildLauncher> launcher;
};
