// Project files, read by the document with the ladder and code layers installed, as the program reads them. What
// is read writes, and what is written reads and writes again byte for byte. Every read loads the model's catalogs
// again, so the target's program folder is tests/fuzz/model, whose QL5-40MT has one node and instruction type of
// each kind (the catalogs have a target of their own). Reading and writing are functions of the bytes, so a
// project that writes its own bytes again, or bytes already seen to read back, needs no second read: mutated
// projects mostly do.
#include "platform/ProgramFolder.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include <QHash>
#include <unordered_set>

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
    static const ProgramFolder::ScopedOverride model(QStringLiteral(TESSARO_SOURCE_DIR "/tests/fuzz/model"));
    // Written projects seen to read back, by hash; forgotten when they grow many.
    static std::unordered_set<size_t> readBack;
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString input = Fuzz::WriteScratchFile(QStringLiteral("input.szp"), bytes);
    const QString first = Fuzz::WriteScratchFile(QStringLiteral("first.szp"), {});
    const QString second = Fuzz::WriteScratchFile(QStringLiteral("second.szp"), {});
    if (!ReadAndWrite(input, first))
        return 0;
    const QByteArray written = Fuzz::ReadFile(first);
    const size_t hash = qHash(written);
    if (written == bytes || readBack.contains(hash))
        return 0;
    if (!ReadAndWrite(first, second))
        Fuzz::Fail("a written project does not read");
    Fuzz::RequireSameBytes(written, Fuzz::ReadFile(second), "project file");
    if (readBack.size() >= (1 << 20))
        readBack.clear();
    readBack.insert(hash);
    return 0;
}
