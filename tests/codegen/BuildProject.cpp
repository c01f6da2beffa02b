/*
 * Builds the test project declared in BuildProject.h. The constructor fills a temporary program
 * folder with links into the built program folder, may swap its tools for shell scripts, points
 * ProgramFolder at that folder and saves a new project in a work folder. The Add methods put
 * units, user instructions and code files into the CodeProjectExtension's lists. Build runs the
 * compile and waits for it. The Set methods and the readers talk to the fake tools through files
 * in the program folder's calls folder. BuildShell lets a test block the thread that posts frame
 * commands until Release.
 */
#include "tests/codegen/BuildProject.h"

#include "codegen/CUserInst.h"
#include "codegen/CUserInstPara.h"
#include "ladder/CLogicProg.h"
#include "platform/GuiThread.h"
#include "project/base/OutputLines.h"
#include "tests/ladder/EmissionProject.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// Tool paths relative to the program folder that the Fake toolchain replaces with the script.
// Their file names are the names used by the control files and by ToolRuns.
const QStringList kToolPaths{QStringLiteral("winarm/bin/arm-none-eabi-gcc"),
                             QStringLiteral("winarm/bin/arm-none-eabi-objcopy"),
                             QStringLiteral("linux/bin/arm-none-linux-gnueabi-gcc-4.3.3")};

// Records its run under <calls>, then does what the control files there say.
QByteArray FakeToolScript(const QString& calls) {
    // The script appends its name to runs, then writes its working folder to <tool>.cwd and its
    // arguments, one per line, to <tool>.args. Its output file is the argument after the last
    // "-o", or else the last argument. If the matching control file exists, it prints <tool>.print
    // to standard error, sleeps for an hour on <tool>.hang and skips the output on
    // <tool>.nooutput. It exits with the number in <tool>.exit, or 0 when that file is absent.
    return QByteArrayLiteral("#!/bin/sh\n"
                             "calls='") +
           QFile::encodeName(calls) +
           QByteArrayLiteral("'\n"
                             "tool=$(basename \"$0\")\n"
                             "echo \"$tool\" >> \"$calls/runs\"\n"
                             "pwd > \"$calls/$tool.cwd\"\n"
                             ": > \"$calls/$tool.args\"\n"
                             "out=; previous=\n"
                             "for argument in \"$@\"; do\n"
                             "  printf '%s\\n' \"$argument\" >> \"$calls/$tool.args\"\n"
                             "  [ \"$previous\" = -o ] && out=$argument\n"
                             "  previous=$argument\n"
                             "done\n"
                             "[ -n \"$out\" ] || out=$previous\n"
                             "[ -f \"$calls/$tool.print\" ] && cat \"$calls/$tool.print\" >&2\n"
                             "[ -f \"$calls/$tool.hang\" ] && exec sleep 3600\n"
                             "[ -f \"$calls/$tool.nooutput\" ] || printf 'program image' > \"$out\"\n"
                             "exit $(cat \"$calls/$tool.exit\" 2>/dev/null || echo 0)\n");
}

// Missing parent folders are created first, so files under calls/ and winarm/bin can be written
// into a fresh folder. ASSERT_TRUE here returns only from this helper, not from the calling test.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// The id is recorded before waiting, so Posted shows it even while the poster is blocked. The wait
// rechecks m_held under the same mutex and returns at once when nothing is held.
void BuildShell::PostFrameCommand(unsigned commandId) {
    std::unique_lock lock(m_mutex);
    m_posted.push_back(commandId);
    m_released.wait(lock, [this] { return !m_held; });
}

void BuildShell::Hold() {
    const std::lock_guard lock(m_mutex);
    m_held = true;
}

// The flag is cleared under the lock and the notify sent after the lock is dropped. The predicate
// in PostFrameCommand rechecks m_held, so a waiter cannot miss the change.
void BuildShell::Release() {
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_released.notify_all();
}

// Returns a copy made under the lock, so the test can read it while another thread is posting.
std::vector<unsigned> BuildShell::Posted() const {
    const std::lock_guard lock(m_mutex);
    return m_posted;
}

BuildProject::BuildProject(int modelId, Toolchain toolchain, const QString& name) {
    const QDir built(TestPaths::BuiltProgram());
    // Each top-level entry of the built program folder is linked, not copied. With the Fake
    // toolchain the winarm and linux folders are left out, so the scripts written below take their
    // place.
    for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const bool tools = entry == QLatin1String("winarm") || entry == QLatin1String("linux");
        if (toolchain == Toolchain::Real || !tools)
            QFile::link(built.filePath(entry), m_program.filePath(entry));
    }
    if (toolchain == Toolchain::Fake) {
        QDir().mkpath(m_program.filePath(QStringLiteral("calls")));
        for (const QString& tool : kToolPaths)
            WriteFile(m_program.filePath(tool), FakeToolScript(m_program.filePath(QStringLiteral("calls"))), true);
    }
    // From here until this project is destroyed, ProgramFolder resolves to the temporary folder.
    m_programFolder = std::make_unique<ProgramFolder::ScopedOverride>(m_program.path());

    // The shell and the code extension are attached before NewProject, and the model id is put on
    // the shell, so the new project is created with all of them in place.
    document.SetShell(&shell);
    document.SetExtension(std::make_unique<CodeProjectExtension>(document));
    shell.chosenId = modelId;
    EXPECT_TRUE(document.NewProject());
    // The file is written before SetPath, so the path set always names an existing saved project.
    const QString path = m_work.filePath(name + QLatin1String(".szp"));
    document.SetName(name + QLatin1String(".szp"));
    EXPECT_TRUE(document.WriteProjectFile(path));
    document.SetPath(path);
}

// The unit is moved into the list, so the returned reference is valid only while the unit stays
// there; ClearUnits destroys it.
CLogicProg& BuildProject::AddUnit(const QStringList& rungs, int type, const QString& label) {
    auto unit = EmissionProject::MakeUnit(rungs, type, label);
    unit->SetName(label);
    CLogicProg& added = *unit;
    Code().GetProgramUnits().GetUnits().AddTail(std::move(unit));
    return added;
}

void BuildProject::ClearUnits() {
    Code().GetProgramUnits().GetUnits().RemoveAll();
}

CUserInst& BuildProject::AddUserInst(const QString& name, int parameters) {
    auto inst = std::make_unique<CUserInst>();
    inst->SetName(name);
    // The current instruction count is appended to the function name, so each added instruction
    // gets a distinct name. The first gets "0", the second "1", and from the eleventh on the name
    // grows by a digit.
    inst->SetFunctionName(QStringLiteral("USER_FUN_0123ABCD_4567_89ab_CDEF_01234567890") +
                          QString::number(Code().GetUserCode().UserInsts().Insts().GetCount()));
    for (int i = 0; i < parameters; ++i)
        inst->GetParams().AddTail(std::make_unique<CUserInstPara>(1, 16, 1, QString()));
    // The id is taken from the list's next free id before the instruction joins the list. A failed
    // type registration is reported, but the instruction is still added.
    inst->SetId(Code().GetUserCode().UserInsts().GetNextFreeId());
    inst->InitSource();
    EXPECT_TRUE(inst->RegisterTypes(Code().GetTypeTables()));
    CUserInst& added = *inst;
    Code().GetUserCode().UserInsts().Insts().AddTail(std::move(inst));
    return added;
}

CCodeProg& BuildProject::AddCodeFile(const QString& name, int kind, const QByteArray& source) {
    auto prog = std::make_unique<CCodeProg>();
    prog->SetName(name);
    prog->SetKind(kind);
    prog->Source().SetBytes(source);
    CCodeProg& added = *prog;
    Code().GetUserCode().CodeProgs().Files().AddTail(std::move(prog));
    return added;
}

// Waiting for the build and then delivering queued output lines makes Lines() complete when this
// returns. The wait runs even when StartCompile returned false.
bool BuildProject::Build(CBuildOption::Mode mode) {
    const bool started = document.StartCompile(mode);
    Code().GetBuild().Wait();
    DeliverQueuedOutputLines();
    return started;
}

// Control files go to calls/<tool><suffix>, the names the fake script tests for.
void BuildProject::WriteControl(const QString& tool, const QString& suffix, const QByteArray& bytes) const {
    WriteFile(m_program.filePath(QStringLiteral("calls/") + tool + suffix), bytes);
}

void BuildProject::SetToolExit(const QString& tool, int status) const {
    WriteControl(tool, QStringLiteral(".exit"), QByteArray::number(status));
}

void BuildProject::SetToolHangs(const QString& tool) const {
    WriteControl(tool, QStringLiteral(".hang"), {});
}

void BuildProject::SetToolPrints(const QString& tool, const QByteArray& lines) const {
    WriteControl(tool, QStringLiteral(".print"), lines);
}

void BuildProject::SetToolMakesNoOutput(const QString& tool) const {
    WriteControl(tool, QStringLiteral(".nooutput"), {});
}

void BuildProject::SetModelCompiler(const QString& compiler) const {
    // Patches the catalog text: it finds the model's ID="<id>", then the first Complier=" after
    // it, and replaces the quoted value up to the next quote. The 10 is the length of Complier=".
    // When indexOf returns -1, from becomes 9 and the check that from is at least 10 fails.
    const QString catalog = m_program.filePath(QStringLiteral("devicetype.xml"));
    QFile linked(catalog);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(linked.readAll());
    linked.close();
    const qsizetype model = text.indexOf(QStringLiteral("ID=\"%1\"").arg(document.GetCurrentModel()->ID));
    const qsizetype from = text.indexOf(QStringLiteral("Complier=\""), model) + 10;
    ASSERT_TRUE(model >= 0 && from >= 10);
    text.replace(from, text.indexOf(u'"', from) - from, compiler);
    // The catalog is a link into the built program folder. Removing it first means the write
    // creates a file of this project's own and does not change the linked catalog.
    ASSERT_TRUE(QFile::remove(catalog));
    WriteFile(catalog, text.toUtf8());
}

// A missing file reads as empty, so a tool that never ran gives empty arguments, an empty folder
// and no runs.
QByteArray BuildProject::Recorded(const QString& tool, const QString& suffix) const {
    QFile file(m_program.filePath(QStringLiteral("calls/") + tool + suffix));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList BuildProject::ToolArguments(const QString& tool) const {
    // SkipEmptyParts drops the empty part after the trailing newline, and with it any empty
    // argument.
    return QString::fromUtf8(Recorded(tool, QStringLiteral(".args"))).split(u'\n', Qt::SkipEmptyParts);
}

QString BuildProject::ToolFolder(const QString& tool) const {
    return QString::fromUtf8(Recorded(tool, QStringLiteral(".cwd"))).trimmed();
}

QStringList BuildProject::ToolRuns() const {
    return QString::fromUtf8(Recorded(QStringLiteral("runs"), {})).split(u'\n', Qt::SkipEmptyParts);
}

QString BuildProject::RuntimeDir() const {
    return ProgramDir() + u'/' + document.GetCurrentModel()->Path + QLatin1String("/ucommon");
}

QStringList BuildProject::BuildFolderFiles() const {
    return QDir(BuildDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
