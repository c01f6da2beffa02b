// The compile thread's own path through a large project in a fresh process: the project file's bytes read into
// the build's copy, then the C of every unit written, as a build does before it starts the tools, and the copy
// closed, its memory given back. The process
// first waits idle for a while, as a user's program does before a build, so that the memory the system hands out
// then is what it hands a build.
//   compilepath_bench --make=FILE             makes FILE: QL5-40MT, a main program of 20,000 typical networks
//   compilepath_bench --read=FILE [--idle=S]  waits S seconds (10), then prints the milliseconds of the path
#include "bench/common/CommandLineOption.h"
#include "bench/common/TypicalRung.h"
#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/GeneratorState.h"
#include "codegen/PouWriter.h"
#include "ladder/CLogicProg.h"
#include "ladder/CompileErrorList.h"
#include "ladder/IlEmission.h"
#include "platform/ProgramFolder.h"
#include "platform/ProjectArena.h"
#include "project/CProjectManager.h"
#include "project/OperandContext.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/project/ProjectFakes.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kQl5_40mt = 3360;
constexpr int kNetworks = 20000;

bool Make(const QString& path) {
    FakeProjectShell shell;
    CProjectManager document;
    const ProjectManagerScope scope(&document);
    document.SetShell(&shell);
    auto code = std::make_unique<CodeProjectExtension>(document);
    CodeProjectExtension& codeLayer = *code;
    document.SetExtension(std::move(code));
    shell.chosenId = kQl5_40mt;
    if (!document.NewProject())
        return false;
    CLogicProg* main = codeLayer.GetProgramUnits().GetUnits().GetHead();
    while (main->GetNetworkCount() > 0)
        main->TakeNetworkAt(0);
    for (int i = 0; i < kNetworks; ++i)
        RungBuilder::Fill(main->AddNetwork()->GetDiagram(), TypicalRungText(i));
    return document.WriteProjectFile(path);
}

// The build's copy of the project read from its bytes, the C of every unit written, and the copy closed.
bool ReadAndWrite(const ProjectSnapshot& snapshot) {
    BuildCopy copy;
    const ProjectManagerScope scope(&copy.Document());
    if (!copy.Read(snapshot))
        return false;
    const ProjectArena::Scope arena(copy.Document().GetArena());
    CompileErrorList errors;
    IlEmission emission(copy.Document().GetConfigCollection(), copy.Code().GetModelCollection(),
                        OperandContextOf(copy.Document()), errors);
    GeneratorState generator(copy.Document().GetConfigCollection());
    QBuffer c;
    c.open(QIODevice::WriteOnly);
    for (CLogicProg* unit : copy.Code().GetProgramUnits().GetUnits())
        if (!GeneratePouCode(emission, generator, *unit, c))
            return false;
    return true;
}

// The path's milliseconds, through the close of the copy; a negative number when it failed.
double Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    ProjectSnapshot snapshot;
    snapshot.bytes = file.readAll();
    snapshot.path = path;
    const auto start = std::chrono::steady_clock::now();
    if (!ReadAndWrite(snapshot))
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const ProgramFolder::ScopedOverride programFolder(TestPaths::BuiltProgram());
    if (const char* make = CommandLineOption(argc, argv, "--make="))
        return Make(QString::fromLocal8Bit(make)) ? 0 : 1;
    const char* read = CommandLineOption(argc, argv, "--read=");
    if (!read) {
        std::fprintf(stderr, "usage: compilepath_bench --make=FILE | --read=FILE [--idle=SECONDS]\n");
        return 2;
    }
    const char* idle = CommandLineOption(argc, argv, "--idle=");
    std::this_thread::sleep_for(std::chrono::seconds(idle ? std::atoi(idle) : 10));
    const double ms = Read(QString::fromLocal8Bit(read));
    if (ms < 0)
        return 1;
    std::printf("%.1f\n", ms);
    return 0;
}
