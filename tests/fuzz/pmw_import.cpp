// PMW project files imported as the project import runs them, into a closed project with the seed project's model
// chosen: the converter library reads the file and writes its IL text to "tmp.il" in a temporary folder, and the
// project reads that into program units. An import accepted is a project that writes (its first write adds the
// user C files), reads and writes again byte for byte; one refused leaves the project closed and empty. Either
// way no temporary file stays.
#include "codegen/CodeProjectExtension.h"
#include "pmwconv/PMW2IL.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

namespace {

QByteArray Written(CProjectManager& project, const QString& name) {
    const QString path = Fuzz::WriteScratchFile(name, {});
    if (!project.WriteProjectFile(path))
        Fuzz::Fail("an imported project cannot be written");
    return Fuzz::ReadFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static ProjectContext seed(SeedProjectPath());
    static const int modelId = seed.Document().GetCurrentModel()->ID;
    static ProjectContext context;
    CProjectManager& project = context.Document();
    static const bool ready = [&project] {
        // As the main frame installs it.
        project.SetPmwConverter(&PMW2IL);
        project.GetDeviceTypes().LoadDeviceTypes();
        return true;
    }();
    (void)ready;
    Fuzz::TemporaryFolder();
    project.CloseProject();
    project.SetCurrentModel(project.GetDeviceTypes().FindDeviceType(modelId));
    const bool imported =
        project.ImportPmwProject(Fuzz::WriteScratchFile(QStringLiteral("input.pmw"), Fuzz::Bytes(data, size))) ==
        CProjectManager::ImportResult::Imported;
    if (!Fuzz::TemporaryFolderIsEmpty())
        Fuzz::Fail("the import left a temporary file");
    auto& code = static_cast<CodeProjectExtension&>(*project.GetExtension());
    if (!imported) {
        if (project.GetCurrentModel() != nullptr || !code.GetProgramUnits().GetUnits().IsEmpty())
            Fuzz::Fail("a refused import left a project open");
        return 0;
    }
    // An imported project gets its user C files after its first write, as after a read.
    Written(project, QStringLiteral("imported.szp"));
    const QByteArray written = Written(project, QStringLiteral("imported.szp"));
    ProjectContext reread(Fuzz::WriteScratchFile(QStringLiteral("reread.szp"), written));
    Fuzz::RequireSameBytes(Written(reread.Document(), QStringLiteral("again.szp")), written, "an imported project");
    return 0;
}
