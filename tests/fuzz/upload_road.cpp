// The upload road on the USB link, with the PLC's replies from the input (FuzzedPlc): the PLC information, the
// upload request for each password given, the announced blocks and the archive they make, unpacked by the
// program folder's archiver into the file the user chose. However the PLC answers, the road ends with the link
// closed, its temporary folder gone and a message: once the file was chosen, either the offer to open the saved
// project (never larger than a project may be) or message 789 with the chosen file as it was.
#include "comm/LoaderStrings.h"
#include "comm/UploadRoad.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedLoader.h"
#include "tests/fuzz/FuzzedPlc.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PromptRecord.h"

#include <QFileInfo>
#include "tests/support/TestPaths.h"

namespace {
const QByteArray kChosen = "the file the user chose";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    Fuzz::Pelmira();
    // The archiver wrapper of the source tree; no "comm.config" there, so the link is USB.
    static const ProgramFolder::ScopedOverride archiver(TestPaths::Source(u"/codegen/archiver"));
    Fuzz::TemporaryFolder();
    PromptRecord prompts;
    prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("chosen.szp"), kChosen);
    FuzzedPlc plc(QByteArrayView(data, size));
    FuzzedLoader loader;
    const QString saved = UploadRoad(loader.Session()).Run();

    if (plc.OpenLinks() != 0)
        Fuzz::Fail("the upload left the link open");
    if (!Fuzz::TemporaryFolderIsEmpty())
        Fuzz::Fail("the upload left files in its temporary folder");
    if (prompts.Boxes().isEmpty())
        Fuzz::Fail("the upload ended without a message");
    if (!saved.isEmpty())
        Fuzz::Fail("the cautious user opens no uploaded project");
    if (prompts.FileDialogs() == 0)
        return 0;
    const QString offer = Fuzz::Text(LoaderStrings::kUploadDone).replace(QStringLiteral("%s"), prompts.chosenFile);
    if (prompts.LastBoxIs(offer)) {
        if (QFileInfo(prompts.chosenFile).size() > CProjectManager::kLargestProjectFile)
            Fuzz::Fail("an upload saved a project file larger than a project may be");
        return 0;
    }
    if (!prompts.LastBoxIs(Fuzz::Text(LoaderStrings::kUploadFailed)))
        Fuzz::Fail("a failed upload did not end in message 789");
    Fuzz::RequireSameBytes(Fuzz::ReadFile(prompts.chosenFile), kChosen, "the chosen file after a failed upload");
    return 0;
}
