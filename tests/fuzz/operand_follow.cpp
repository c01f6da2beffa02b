// Random projects and changes of their symbols and program units, each choice taken from the input's bytes, in the
// frame of tests/shell/follow: after every change each operand names what it named by the resolution rules, a
// refused change changed nothing, undo and redo give back the steps' projects, the watch rows, the saved bytes and
// the IL's calls agree (FollowScenario).
#include "platform/ProgramFolder.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/shell/follow/FollowScenario.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

constexpr int kChanges = 12;

// The frame writes its settings beside the program: a program folder of the process's own, with the source tree's
// catalog linked in.
QString ProgramFolderOfOwn() {
    const QString folder = Fuzz::TemporaryFolder() + QStringLiteral("/program");
    QDir().mkpath(folder);
    const QDir catalog(TestPaths::Source(u"/catalog"));
    for (const QString& entry : catalog.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!QFile::exists(QDir(folder).filePath(entry)) &&
            !QFile::link(catalog.filePath(entry), QDir(folder).filePath(entry)))
            Fuzz::Fail("the program folder cannot be made");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InitialiseWithWidgets();
    Fuzz::Pelmira();
    static const ProgramFolder::ScopedOverride folder(ProgramFolderOfOwn());
    // Kept for the process: the frame outlives every input.
    static FollowScenario* const scenario = new FollowScenario(Fuzz::Pelmira(), nullptr, Fuzz::TemporaryFolder());
    ByteChoices choices(data, size);
    const QStringList failures = scenario->Run(choices, kChanges);
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failures.join(u'\n')));
        Fuzz::Fail("an operand names something else after a change");
    }
    return 0;
}
