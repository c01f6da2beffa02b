// Project files, opened as the user opens them (read from the file into a document with the ladder and code layers
// installed). A refused file leaves the document closed. An accepted one is stored as the save stores it, and those
// bytes are read the way a build reads its copy of the project and store again byte for byte. Every read loads the
// model's catalogs again, so the target's program folder is tests/fuzz/model, whose QL5-40MT has one node and
// instruction type of each kind (the catalogs have a target of their own). Reading and storing are functions of
// the bytes, so a project that stores its own bytes again, or bytes already seen to read back, needs no second
// read: mutated projects mostly do.
#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "platform/ProgramFolder.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include <QHash>
#include <unordered_set>
#include "tests/support/TestPaths.h"

namespace {

// Whether the document holds no project: no model, no units, no symbol tables, nothing to save.
bool IsClosedAndEmpty(CProjectManager& document) {
    auto* code = static_cast<CodeProjectExtension*>(document.GetExtension());
    return document.GetCurrentModel() == nullptr && !document.IsModified() &&
           document.GetSymbolTables().GetTables().IsEmpty() && code->GetProgramUnits().GetUnits().IsEmpty();
}

// The bytes the save stores of the project `path` opened into a new document; none when the read refuses the file.
std::optional<QByteArray> OpenAndStore(const QString& path) {
    ProjectContext context;
    CProjectManager& document = context.Document();
    if (!document.ReadProjectFile(path)) {
        if (!IsClosedAndEmpty(document))
            Fuzz::Fail("a refused project leaves the document open");
        return std::nullopt;
    }
    std::optional<ProjectSnapshot> snapshot = document.TakeSnapshot();
    if (!snapshot)
        Fuzz::Fail("a project that was read cannot be stored");
    return std::move(snapshot->bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static const ProgramFolder::ScopedOverride model(TestPaths::Source(u"/tests/fuzz/model"));
    // Stored projects seen to read back, by hash; forgotten when they grow many.
    static std::unordered_set<size_t> readBack;
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const std::optional<QByteArray> stored = OpenAndStore(Fuzz::WriteScratchFile(QStringLiteral("input.szp"), bytes));
    if (!stored)
        return 0;
    const size_t hash = qHash(*stored);
    if (*stored == bytes || readBack.contains(hash))
        return 0;
    ProjectSnapshot snapshot;
    snapshot.bytes = *stored;
    BuildCopy copy;
    if (!copy.Read(snapshot))
        Fuzz::Fail("a stored project does not read");
    const std::optional<ProjectSnapshot> again = copy.Document().TakeSnapshot();
    if (!again)
        Fuzz::Fail("a stored project that was read cannot be stored again");
    Fuzz::RequireSameBytes(*stored, again->bytes, "project file");
    if (readBack.size() >= (1 << 20))
        readBack.clear();
    readBack.insert(hash);
    return 0;
}
