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
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"
#include "tests/fuzz/RecordingPlc.h"
#include "tests/fuzz/Seeds.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>

using plcsim::PlcState;

namespace {

PlcState Plc(PlcState state, uint16_t deviceId, uint16_t systemVersion) {
    state.deviceId = deviceId;
    state.systemVersion = systemVersion;
    return state;
}

void WriteUploadSeeds() {
    // The archiver wrapper of the source tree unpacks what the road receives.
    const ProgramFolder::ScopedOverride archiver(QStringLiteral(TESSARO_SOURCE_DIR "/codegen/archiver"));
    const QByteArray archive =
        Fuzz::ReadFile(QStringLiteral(TESSARO_SOURCE_DIR "/tests/fuzz/corpus/upload_archive/project.zip"));
    for (const auto& [name, password] :
         {std::pair{"upload", FuzzedLoader::kPassword.toLatin1()}, std::pair{"wrong-passwords", QByteArray("other")}}) {
        RecordingPlc plc(PlcState::uploadable(archive, password));
        PromptRecord prompts;
        prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("chosen.szp"), {});
        FuzzedLoader loader;
        UploadRoad(loader.Session()).Run();
        WriteSeed("upload_road", name, plc.Script());
    }
}

// The option byte of the download target: package, force box, Yes to questions.
void WriteDownloadSeeds() {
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
        prompts.answerBox = [yes = c.options & 8](const MessageBoxRequest& request) {
            return MessageBoxButtons(request.style) == MB_YESNO ? (yes ? IDYES : IDNO) : IDOK;
        };
        FuzzedLoader loader(c.options & 4);
        DownloadRoad(loader.Session(), Fuzz::WrittenPackage(c.options & 3).path).Run();
        WriteSeed("download_road", c.name, char(c.options) + plc.Script());
    }
}

void WritePlcInformationSeed() {
    PlcState state = PlcState::stopped();
    state.modules = {{2011, 3}, {2020, 4}};
    RecordingPlc plc(state);
    PromptRecord prompts;
    PlcInformation command;
    command.Start(nullptr);
    command.Wait();
    WriteSeed("plc_information", "two-modules", plc.Script());
}

class MonitorEnd final : public MonitorEvents {
public:
    void MonitorLost(int) override { ended = true; }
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
    for (uint16_t addr : {11, 21, 31, 41}) {
        CModAddr element;
        element.Area = addr == 11 ? 0 : addr == 21 ? 1 : addr == 31 ? 3 : 4;
        element.Width = addr <= 21 ? 1 : 16;
        element.Addr = addr;
        monitor.AddWatch(element);
    }
    monitor.StartMonitor();
    monitor.RunPlc();
    while (!end.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    monitor.StopMonitor();
    WriteSeed("monitor_cycle", "cycles", char(1) + plc.Script());
}

// Three M, two S, three C16, two C32 and four D elements; the option bytes of the data target.
void WriteUserDataSeeds() {
    ProjectContext context(SeedProjectPath());
    constexpr std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
    constexpr std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
    const QStringList ranges{"10", "12", "20", "21", "100", "102", "220", "221", "30", "33"};
    for (const bool clear : {false, true}) {
        RecordingPlc plc(PlcState::stopped());
        PromptRecord prompts;
        prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("data.csv"), {});
        prompts.driveDialog = [&](QDialog& dialog) {
            const std::array<int, 10>& edits = clear ? kClearEdits : kReadEdits;
            if (!dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[0])))
                return int(QDialog::Accepted);
            for (std::size_t i = 0; i < edits.size(); ++i)
                dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[i]))->setText(ranges[qsizetype(i)]);
            dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(IDOK))->click();
            return dialog.result();
        };
        if (clear)
            CPLCUsrDataClearDlg(Fuzz::Pelmira(), context.Document(), nullptr).DoModal();
        else
            CPLCUsrDataReadDlg(Fuzz::Pelmira(), context.Document(), nullptr).DoModal();
        WriteSeed("user_data", clear ? "clear" : "read", QByteArray(clear ? "\x07\x66" : "\x06\x66", 2) + plc.Script());
    }
}

// The replies to every request of the link object, as reads of the USB target.
void WriteUsbSeed() {
    PlcState state = PlcState::uploadable(QByteArray(300, 'a'), QByteArray(16, '\0'));
    state.texts = {"text"};
    RecordingPlc plc(state);
    CQVCommTool tool;
    if (!tool.Connect(CCommConfig()))
        Fuzz::Fail("the recording PLC does not open");
    Fuzz::AskEverything(tool);
    WriteSeed("usb_replies", "session", plc.Reads());
}

} // namespace

void WritePlcSeeds() {
    WriteUsbSeed();
    Fuzz::Pelmira();
    WriteUploadSeeds();
    WriteDownloadSeeds();
    WritePlcInformationSeed();
    WriteMonitorSeed();
    WriteUserDataSeeds();
}
