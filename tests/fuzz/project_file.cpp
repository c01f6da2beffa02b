// Project files, read by the document with the ladder and code layers installed, as the program reads them.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

namespace {

// Reads `path` into a new document and writes it to `target`; false when the read refuses the file.
bool ReadAndWrite(const QString& path, const QString& target) {
    ProjectContext context;
    if (!context.Document().ReadProjectFile(path))
        return false;
    if (!context.Document().WriteProjectFile(target))
        Fuzz::Fail("a project that was read cannot be written");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    const QString input = Fuzz::WriteScratchFile(QStringLiteral("input.szp"), Fuzz::Bytes(data, size));
    const QString first = Fuzz::WriteScratchFile(QStringLiteral("first.szp"), {});
    const QString second = Fuzz::WriteScratchFile(QStringLiteral("second.szp"), {});
    if (!ReadAndWrite(input, first))
        return 0;
    if (!ReadAndWrite(first, second))
        Fuzz::Fail("a written project does not read");
    Fuzz::RequireSameBytes(Fuzz::ReadFile(first), Fuzz::ReadFile(second), "project file");
    return 0;
}
