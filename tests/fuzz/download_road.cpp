// The download road on the USB link, with the PLC's replies from the input (FuzzedPlc): the PLC information,
// the model check, the stop of a running PLC, the firmware stage (system update through the boot loader, the
// restart wait, the expansion modules' list and firmware) and the sections. The first byte picks one of four
// packages (bits 0-1), ticks the force box (bit 2) and answers the road's questions Yes (bit 3) or No; the rest
// is the script. However the PLC answers, the road ends after a message with the link closed and the package
// file as it was.
#include "comm/DownloadRoad.h"
#include "tests/fuzz/DownloadPackages.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedLoader.h"
#include "tests/fuzz/FuzzedPlc.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PromptRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    Fuzz::Pelmira();
    if (size == 0)
        return 0;
    const Fuzz::DownloadPackage& package = Fuzz::WrittenPackage(data[0] & 3);
    PromptRecord prompts;
    const bool yes = data[0] & 8;
    prompts.answerBox = [yes](const MessageBoxRequest& request) {
        return MessageBoxButtons(request.style) == MB_YESNO ? (yes ? IDYES : IDNO) : IDOK;
    };
    FuzzedPlc plc(QByteArrayView(data + 1, size - 1));
    FuzzedLoader loader(data[0] & 4);
    DownloadRoad(loader.Session(), package.path).Run();

    if (plc.OpenLinks() != 0)
        Fuzz::Fail("the download left the link open");
    if (prompts.Boxes().isEmpty())
        Fuzz::Fail("the download ended without a message");
    Fuzz::RequireSameBytes(Fuzz::ReadFile(package.path), package.bytes, "the package after a download");
    return 0;
}
