#pragma once
#include "codegen/CodeProjectExtension.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "project/base/OutputLineRecorder.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/project/ProjectFakes.h"

#include <QStringList>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A monitor the test switches on and off.
class SwitchableMonitor : public OnlineMonitor {
public:
    bool running = false;
    bool IsRunning() const override { return running; }
};

// A shell that records the frame commands the build posts; while held, the posting thread waits in the post.
class BuildShell : public FakeProjectShell {
public:
    void PostFrameCommand(unsigned commandId) override;
    void Hold();
    void Release();
    std::vector<unsigned> Posted() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::vector<unsigned> m_posted;
};

// A saved new project of a shipped model with the code layers, built as the user builds it. Its program folder
// is a folder of the test's own that reaches the built program folder's catalog, resources and archiver; its
// toolchain is either the real one or fake tools that record their arguments and working folder, make their
// output file ("-o", else the last argument) and print, exit with or hang as the test sets.
class BuildProject {
public:
    enum class Toolchain { Fake, Real };

    explicit BuildProject(int modelId, Toolchain toolchain = Toolchain::Fake, const QString& name = "Plant");

    // Appends a unit of RungBuilder rungs.
    CLogicProg& AddUnit(const QStringList& rungs, int type = CLogicProg::MainProgram, const QString& label = "MAIN");
    // Replaces the program units by these.
    void ClearUnits();
    // Appends a registered user instruction with its skeleton source, each parameter a 16-bit input.
    CUserInst& AddUserInst(const QString& name, int parameters = 1);
    CCodeProg& AddCodeFile(const QString& name, int kind, const QByteArray& source = {});

    // Starts the build and waits for its end; false when none started. The build's output lines are in Lines().
    bool Build(CBuildOption::Mode mode);
    QStringList Lines() const { return m_output.Lines(); }

    // Fake tools, by file name ("arm-none-eabi-gcc", "arm-none-eabi-objcopy", "arm-none-linux-gnueabi-gcc-4.3.3").
    void SetToolExit(const QString& tool, int status) const;
    void SetToolHangs(const QString& tool) const;
    void SetToolPrints(const QString& tool, const QByteArray& lines) const;
    void SetToolMakesNoOutput(const QString& tool) const;
    // The device catalog of the program folder names `compiler` for the project's model; the build reads it.
    void SetModelCompiler(const QString& compiler) const;
    // The arguments of the tool's last run, without the program; empty when it never ran.
    QStringList ToolArguments(const QString& tool) const;
    QString ToolFolder(const QString& tool) const;
    // The tools run, in order.
    QStringList ToolRuns() const;

    QString ProgramDir() const { return m_program.path(); }
    QString RuntimeDir() const;
    QString BuildDir() const { return document.GetBuildDir(); }
    QString BuildFile(const QString& name) const { return BuildDir() + u'/' + name; }
    QStringList BuildFolderFiles() const;

    SwitchableMonitor& Monitor() { return static_cast<SwitchableMonitor&>(*document.GetMonitor()); }
    CodeProjectExtension& Code() { return static_cast<CodeProjectExtension&>(*document.GetExtension()); }

private:
    void WriteControl(const QString& tool, const QString& suffix, const QByteArray& bytes) const;
    QByteArray Recorded(const QString& tool, const QString& suffix) const;

    QTemporaryDir m_program;
    QTemporaryDir m_work;
    QTemporaryDir m_temporaries;
    std::unique_ptr<ProgramFolder::ScopedOverride> m_programFolder;
    OutputLineRecorder m_output;
    PelmiraStrings m_strings;

public:
    BuildShell shell;
    CProjectManager document{std::make_unique<SwitchableMonitor>()};
    const ProjectManagerScope current{&document};
};
