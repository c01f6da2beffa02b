// ".uInstlib" library files read from disk by the import dialog of the user instructions, into the seed project:
// the user ticks every instruction listed and presses OK. An import accepted is a project that writes, reads and
// writes again byte for byte with every instruction listed added; one refused (a damaged file, a clash with the
// project) leaves the project's instructions as they were.
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CUserInstLibDlg.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <optional>

namespace {

constexpr int kList = 1048;
constexpr int kSelectAll = 1286;

CodeProjectExtension& Code(ProjectContext& context) {
    return static_cast<CodeProjectExtension&>(*context.Document().GetExtension());
}

QByteArray StoredInsts(ProjectContext& context) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    ar.SetDocument(&context.Document());
    Code(context).GetUserCode().UserInsts().Serialize(ar);
    ar.Close();
    return file.data();
}

QByteArray WrittenProject(CProjectManager& project, const QString& name) {
    const QString path = Fuzz::WriteScratchFile(name, {});
    if (!project.WriteProjectFile(path))
        Fuzz::Fail("a project with imported instructions cannot be written");
    return Fuzz::ReadFile(path);
}

// Ticks every line and presses OK; the dialog's result.
int TickAllAndAccept(QDialog& dialog, int& listed) {
    listed = dialog.findChild<QListWidget*>(QStringLiteral("c%1").arg(kList))->count();
    dialog.setResult(QDialog::Rejected);
    dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(kSelectAll))->click();
    dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(IDOK))->click();
    return dialog.result();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InitialiseWithWidgets();
    static std::optional<ProjectContext> context;
    if (!context)
        context.emplace(SeedProjectPath());
    const QString path = Fuzz::WriteScratchFile(QStringLiteral("input.uInstlib"), Fuzz::Bytes(data, size));
    const QByteArray before = StoredInsts(*context);
    const qsizetype count = Code(*context).GetUserCode().UserInsts().Insts().GetCount();
    PromptRecord prompts;
    int listed = 0;
    prompts.driveDialog = [&listed](QDialog& dialog) { return TickAllAndAccept(dialog, listed); };
    CUserInstLibDlg dialog(Fuzz::Pelmira(), CUserInstLibDlg::Import, path, Code(*context));
    if (dialog.DoModal() != IDOK) {
        Fuzz::RequireSameBytes(StoredInsts(*context), before, "the instructions after a refused import");
        return 0;
    }
    if (Code(*context).GetUserCode().UserInsts().Insts().GetCount() != count + listed)
        Fuzz::Fail("an import did not add every instruction ticked");
    const QByteArray written = WrittenProject(context->Document(), QStringLiteral("imported.szp"));
    context.reset();
    ProjectContext reread(Fuzz::WriteScratchFile(QStringLiteral("reread.szp"), written));
    Fuzz::RequireSameBytes(WrittenProject(reread.Document(), QStringLiteral("again.szp")), written,
                           "a project with imported instructions");
    return 0;
}
