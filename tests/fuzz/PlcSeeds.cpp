// The seeds of the PLC targets: each target's scenario against the simulated PLC, its replies kept as the script
// (RecordingPlc), behind the target's option bytes.
#include "comm/CCommConfig.h"
#include "comm/CPlcMonitor.h"
#include "comm/DownloadRoad.h"
#include "comm/MonitorEvents.h"
#include "comm/UploadRoad.h"
#include "comm/dialogs/CPLCUsrDataClearDlg.h"
#include "comm/dialogs/CPLCUsrDataReadDlg.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "shell/PlcInformation.h"
#include "tests/comm/loader/LoaderPackage.h"
#include "tests/fuzz/DownloadPackages.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedLoader.h"
#include "tests/fuzz/LinkReplies.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PlcScenarios.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"
#include "tests/fuzz/RecordingPlc.h"
#include "tests/fuzz/Seeds.h"

#include <QCoreApplication>
#include <QEventLoop>
#include "tests/support/TestPaths.h"

using plcsim::PlcState;

namespace {

// Copies a base state with only the device id and system version replaced.
PlcState Plc(PlcState state, uint16_t deviceId, uint16_t systemVersion) {
    state.deviceId = deviceId;
    state.systemVersion = systemVersion;
    return state;
}

void WriteUploadSeeds() {
    // The archiver wrapper of the source tree unpacks what the road receives.
    const ProgramFolder::ScopedOverride archiver(TestPaths::Source(u"/codegen/archiver"));
    const QByteArray archive =
        Fuzz::ReadFile(TestPaths::Source(u"/tests/fuzz/corpus/upload_archive/project.zip"));
    // One run where the PLC's password is the loader's and one where it holds a different one, so
    // the road's answer to a refused password is recorded too.
    for (const auto& [name, password] :
         {std::pair{"upload", FuzzedLoader::kPassword.toLatin1()}, std::pair{"wrong-passwords", QByteArray("other")}}) {
        RecordingPlc plc(PlcState::uploadable(archive, password));
        PromptRecord prompts;
        // A file prompt is answered with an empty scratch file.
        prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("chosen.szp"), {});
        FuzzedLoader loader;
        UploadRoad(loader.Session()).Run();
        // The upload seed is the script alone, with no option byte in front.
        WriteSeed("upload_road", name, plc.Script());
    }
}

// The option byte of the download target: package, force box, Yes to questions.
void WriteDownloadSeeds() {
    // Option bits 0 and 1 choose the written package, bit 2 the force box, bit 3 Yes; 0x0A, for
    // example, is package 2, no force, Yes to questions.
    const struct {
        const char* name;
        uint8_t options;
        PlcState plc;
    } cases[] = {
        {"current-system", 0x00, Plc(PlcState::stopped(), LoaderPackage::kDeviceId, 30)},
        {"system-and-modules-updated", 0x09,
         Plc(PlcState::updateTypeOneWithTwoModules(), LoaderPackage::kDeviceId, 26)},
        {"updated-while-running", 0x0A, Plc(PlcState::running(), LoaderPackage::kDeviceId, 29)},
        {"generation-b-module", 0x03,
         [] {
             PlcState plc = Plc(PlcState::stopped(), LoaderPackage::kDeviceId, 1005);
             plc.modules = {{2013, 1001}};
             return plc;
         }()},
    };
    for (const auto& c : cases) {
        RecordingPlc plc(c.plc);
        PromptRecord prompts;
        // Only yes/no boxes follow bit 3; every other box gets OK.
        prompts.answerBox = [yes = c.options & 8](const MessageBoxRequest& request) {
            return MessageBoxButtons(request.style) == MB_YESNO ? (yes ? IDYES : IDNO) : IDOK;
        };
        FuzzedLoader loader(c.options & 4);
        DownloadRoad(loader.Session(), Fuzz::WrittenPackage(c.options & 3).path).Run();
        // The option byte goes first, so the target rebuilds the same package, force box and
        // answers before reading the replies.
        WriteSeed("download_road", c.name, char(c.options) + plc.Script());
    }
}

void WritePlcInformationSeed() {
    PlcState state = PlcState::stopped();
    state.modules = {{2011, 3}, {2020, 4}};
    RecordingPlc plc(state);
    PromptRecord prompts;
    PlcInformation command;
    command.Run(nullptr);
    WriteSeed("plc_information", "two-modules", plc.Script());
}

class MonitorEnd final : public MonitorEvents {
public:
    void MonitorLost(int) override { ended = true; }
    // A monitor that fails to start also ends the wait below, which would otherwise never return.
    void MonitorStarted(bool started) override { ended = ended || !started; }
    bool ended = false;
};

void WriteMonitorSeed() {
    PlcState state = PlcState::running();
    state.texts = {TextCodec::ToAnsi(QStringLiteral("PLC 运行")), "second"};
    state.modbus.setBit(plcsim::ModbusTables::Coils, 10, true);
    state.modbus.setReg(plcsim::ModbusTables::HoldingRegisters, 50, 0x1234);
    // A few cycles, then silence until the link counts as lost.
    RecordingPlc plc(state, 60);
    PromptRecord prompts;
    MonitorEnd end;
    CPlcMonitor monitor;
    monitor.SetEvents(&end);
    Fuzz::StartMonitoring(monitor, 1);
    // The recording PLC falls silent after its cycles, so the link is eventually lost and
    // MonitorLost sets ended.
    while (!end.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    monitor.StopMonitor();
    // The leading 1 matches the options given to StartMonitoring, so the target queues the same
    // run order.
    WriteSeed("monitor_cycle", "cycles", char(1) + plc.Script());
}

// Three M, two S, three C16, two C32 and four D elements, read and cleared; the option bytes of the data target.
void WriteUserDataSeeds() {
    ProjectContext context(SeedProjectPath());
    // Counts per area are M 2, S 1, C16 2, C32 1, D 3, which gives ends 12, 21, 102, 221 and 33;
    // the packed value is 870.
    const uint16_t counts = 2 | 1 << 2 | 2 << 4 | 1 << 6 | 3 << 8;
    for (const bool clear : {false, true}) {
        RecordingPlc plc(PlcState::stopped());
        PromptRecord prompts;
        prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("data.csv"), {});
        const Fuzz::DataRanges ranges = Fuzz::DataToolRanges(counts);
        prompts.driveDialog = [&](QDialog& dialog) { return Fuzz::DriveDataTool(dialog, clear, ranges); };
        if (clear)
            CPLCUsrDataClearDlg(Fuzz::Pelmira(), context.Document(), nullptr).DoModal();
        else
            CPLCUsrDataReadDlg(Fuzz::Pelmira(), context.Document(), nullptr).DoModal();
        // The first byte holds the clear flag in bit 0 and the D bits above it (6 for read, 7 for
        // clear); the second holds the low eight bits of counts, here 102.
        const char options[] = {char((clear ? 1 : 0) | (counts >> 8) << 1), char(counts & 0xFF)};
        WriteSeed("user_data", clear ? "clear" : "read", QByteArray(options, 2) + plc.Script());
    }
}

// The replies to every request of the link object, as reads of the USB target.
void WriteUsbSeed() {
    // An uploadable state gives the begin-upload and upload-block requests something to answer,
    // and one text for the text read.
    PlcState state = PlcState::uploadable(QByteArray(300, 'a'), QByteArray(16, '\0'));
    state.texts = {"text"};
    RecordingPlc plc(state);
    CQVCommTool tool;
    if (!tool.Connect(CCommConfig()))
        Fuzz::Fail("the recording PLC does not open");
    Fuzz::AskEverything(tool);
    // The USB seed holds the recorded reads rather than the script, as the USB target takes them.
    WriteSeed("usb_replies", "session", plc.Reads());
}

} // namespace

void WritePlcSeeds() {
    WriteUsbSeed();
    // Loading the library also installs the string loader, so message boxes in the seeds after
    // this show its texts.
    Fuzz::Pelmira();
    WriteUploadSeeds();
    WriteDownloadSeeds();
    WritePlcInformationSeed();
    WriteMonitorSeed();
    WriteUserDataSeeds();
}
