// The PLC-information command of the main frame on the USB link, with the PLC's replies from the input
// (FuzzedPlc): on its worker the connect, the PLC information and the module list, then one message, the main
// version with a line for each module reported (eight at the most) or the failure, with the link closed.
#include "comm/CCommConfig.h"
#include "shell/FrameLink.h"
#include "shell/PlcInformation.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedPlc.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PromptRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    Fuzz::Pelmira();
    PromptRecord prompts;
    FuzzedPlc plc(QByteArrayView(data, size));
    PlcInformation command;
    command.Run(nullptr);

    if (plc.OpenLinks() != 0)
        Fuzz::Fail("the PLC information left the link open");
    if (prompts.Boxes().size() != 1)
        Fuzz::Fail("the PLC information did not end in one message");
    const QString shown = prompts.Boxes().first().text;
    if (shown == FrameLink::FailureText(CCommConfig::kUsb) || shown == Fuzz::Text(773) || shown == Fuzz::Text(774))
        return 0;
    if (!shown.startsWith(QStringLiteral("主版本号:")) || shown.count(u'\n') > 9)
        Fuzz::Fail("the PLC information showed neither the information nor a failure");
    return 0;
}
