/*
 * Drives the PLC data read and clear dialogs end to end against the simulated PLC of each link
 * kind. Read and Clear queue scripted answers on m_prompts for the range dialog, the file dialog,
 * the confirmation and the closing message box, then run the tool modally. The tests then compare
 * the written CSV, the simulator's coils and registers and the message texts.
 * PlcDataToolsOnTcpTest holds the cases run on TCP only, and PlcDataFaultTest arms one simulator
 * fault per run with short time-outs to check where a failing run stops.
 */
#include "comm/dialogs/CPLCUsrDataClearDlg.h"
#include "comm/dialogs/CPLCUsrDataReadDlg.h"
#include "tests/comm/plcdata/PlcDataFixture.h"

#include <QFile>

namespace {

using Kind = SimulatedPlcLink::Kind;
using plcsim::FaultKind;
using plcsim::FaultTarget;

// Control ids of the read tool's ten range edits, in the M, S, C16, C32, D first-and-last order
// that EnterRanges fills.
const std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
// The clear tool's ids for the same ten edits, in the same order.
const std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
// Ten elements: M10 to M14, then D20 to D24.
const QStringList kTenElements{"10", "14", "0", "0", "0", "0", "200", "200", "20", "24"};

class PlcDataToolsTest : public PlcDataTest {
protected:
    // Runs the read tool: the ranges (none: as shown) and OK, the file name `chosen`.
    int Read(const QStringList& ranges, const QString& chosen) {
        // With no ranges the dialog is accepted as it opened, so the default-range test reads
        // whatever ranges the dialog starts with.
        m_prompts.DriveDialog([ranges](QDialog& dialog) {
            if (!ranges.isEmpty())
                EnterRanges(dialog, kReadEdits, ranges);
            else
                Click(dialog, IDOK);
        });
        // Every answer is queued before DoModal, because the modal run asks for them while it
        // blocks.
        m_prompts.AnswerFileDialog(chosen);
        m_prompts.AnswerDialog(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        // timings is a member so that PlcDataFaultTest can shorten it in SetUp before any Read or
        // Clear.
        return CPLCUsrDataReadDlg(m_resources, project, monitor, nullptr, timings).DoModal();
    }
    int Clear(const QStringList& ranges) {
        m_prompts.DriveDialog([ranges](QDialog& dialog) { EnterRanges(dialog, kClearEdits, ranges); });
        m_prompts.AnswerDialog(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        return CPLCUsrDataClearDlg(m_resources, project, monitor, nullptr, timings).DoModal();
    }
    // Returns WaitFor's result rather than asserting, so callers can ASSERT on it and stop if the
    // monitor never reports running.
    bool StartMonitor() {
        EXPECT_TRUE(monitor->StartMonitor());
        return WaitFor([&] { return monitor->IsRunning(); });
    }

    CommTimings timings;
};

TEST_P(PlcDataToolsTest, ReadsTheDefaultRangesIntoTheFile) {
    const QString chosen = FilePath(QStringLiteral("data"));
    // The name "data" has no extension, so the tool writes data.csv, as checked below.
    EXPECT_EQ(Read({}, chosen), IDOK);
    QByteArray expected;
    const struct {
        UserDataArea area;
        int first, last;
    } ranges[] = {{UserDataArea::M, 500, 1023},
                  {UserDataArea::S, 500, 999},
                  {UserDataArea::C16, 100, 199},
                  {UserDataArea::C32, 220, 255},
                  {UserDataArea::D, 200, 511}};
    for (const auto& range : ranges)
        for (int n = range.first; n <= range.last; ++n)
            expected += ExpectedLine(range.area, n);
    EXPECT_EQ(ReadFile(chosen + ".csv"), expected);
    // M500–1023, S500–999, C100–199, C220–255 and D200–511 give 524 + 500 + 100 + 36 + 312 = 1472
    // lines.
    EXPECT_EQ(expected.count('\n'), 1472);
    EXPECT_EQ(Messages(), QStringList{Text(831)});
    EXPECT_EQ(m_prompts.Shown()[2].caption, Text(841));
}

TEST_P(PlcDataToolsTest, ClearsEveryListedElement) {
    // The pairs are M10–14, S3–5, C198–199 (16-bit), C200–202 (32-bit) and D20–24.
    EXPECT_EQ(Clear({"10", "14", "3", "5", "198", "199", "200", "202", "20", "24"}), IDOK);
    // Wire addresses as the simulator is read here: M n at coil 2000 + n, S n at coil 6000 + n,
    // both counter areas at 9500 + n, and D n at register n.
    for (int n = 10; n <= 14; ++n)
        EXPECT_FALSE(Coil(2000 + n)) << "M" << n;
    for (int n = 3; n <= 5; ++n)
        EXPECT_FALSE(Coil(6000 + n)) << "S" << n;
    for (int n = 198; n <= 199; ++n)
        EXPECT_EQ(Register(9500 + n), 0) << "C" << n;
    for (int n = 200; n <= 202; ++n)
        EXPECT_EQ(Counter32(9500 + n), 0) << "C" << n;
    // C203, one past the cleared 32-bit range, keeps its PlcWithData value: (20300609 − 24000000)
    // × −1 = 3699391.
    EXPECT_EQ(Counter32(9500 + 203), (203 * 100003 - 24000000) * -1);
    for (int n = 20; n <= 24; ++n)
        EXPECT_EQ(Register(n), 0) << "D" << n;
    // M15 and D25 lie just past the ranges and keep their data: 15 is a multiple of 3, so its coil
    // stays set, and D25 stays 325 − 3000 = −2675, read back as 62861.
    EXPECT_TRUE(Coil(2015));
    EXPECT_EQ(Register(25), static_cast<uint16_t>(25 * 13 - 3000));
    EXPECT_EQ(Messages(), QStringList{Text(837)});
}

// Every test of this suite runs once per link kind, named by KindName.
INSTANTIATE_TEST_SUITE_P(Links, PlcDataToolsTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// A suite of its own, so that its tests are instantiated only with TCP.
class PlcDataToolsOnTcpTest : public PlcDataToolsTest {};

TEST_P(PlcDataToolsOnTcpTest, FileNamesAndRefusalsKeepTheDialogOpen) {
    // ".csv" is appended unless the name already ends in lowercase ".csv"; ".CSV" counts as no
    // extension.
    EXPECT_EQ(CPLCUsrDataReadDlg::CsvFilePath("/a/data"), "/a/data.csv");
    EXPECT_EQ(CPLCUsrDataReadDlg::CsvFilePath("/a/data.csv"), "/a/data.csv");
    EXPECT_EQ(CPLCUsrDataReadDlg::CsvFilePath("/a/data.CSV"), "/a/data.CSV.csv");

    // A refusal, then nothing to read (the file is made, empty), then Cancel: no PLC contact.
    m_prompts.DriveDialog([this](QDialog& dialog) {
        // C16 ends at 200, past 199, so the tool refuses with 828 and the dialog stays open.
        EnterRanges(dialog, kReadEdits, {"0", "0", "0", "0", "0", "200", "220", "255", "0", "0"});
        EXPECT_TRUE(dialog.isVisible());
        // Every pair has equal ends, which selects no element; the tool still asks for a file and
        // creates it empty, then reports 833.
        EnterRanges(dialog, kReadEdits, {"0", "0", "0", "0", "0", "0", "200", "200", "0", "0"});
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    m_prompts.AnswerMessageBox(IDOK);
    m_prompts.AnswerFileDialog(FilePath("empty.csv"));
    m_prompts.AnswerMessageBox(IDOK);
    // Built without the timings argument, unlike Read and Clear.
    EXPECT_EQ(CPLCUsrDataReadDlg(m_resources, project, monitor).DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(), (QStringList{Text(828), Text(833)}));
    EXPECT_TRUE(QFile::exists(FilePath("empty.csv")));
    EXPECT_EQ(ReadFile(FilePath("empty.csv")), QByteArray());
    // An empty simulator log shows that neither attempt contacted the PLC.
    EXPECT_EQ(link.Sim().log().size(), 0);
}

TEST_P(PlcDataToolsOnTcpTest, ALinkThatDoesNotOpenLeavesTheDialogOpen) {
    link.SetOpens(false);
    m_prompts.DriveDialog([](QDialog& dialog) {
        EnterRanges(dialog, kClearEdits, kTenElements);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isEnabled());
        dialog.reject();
    });
    m_prompts.AnswerMessageBox(IDOK);
    EXPECT_EQ(CPLCUsrDataClearDlg(m_resources, project, monitor, nullptr, timings).DoModal(), IDCANCEL);
    // The failure text joins 846 and 772, and the dialog stays visible and enabled.
    EXPECT_EQ(Messages(), QStringList{Text(846) + Text(772)});
}

TEST_P(PlcDataToolsOnTcpTest, AReadWhileMonitoringStartsTheMonitorAgain) {
    // ASSERT, since the test means nothing unless the monitor runs before the read.
    ASSERT_TRUE(StartMonitor());
    EXPECT_EQ(Read(kTenElements, FilePath("data.csv")), IDOK);
    EXPECT_TRUE(WaitFor([&] { return monitor->IsRunning(); }));
    EXPECT_EQ(Messages(), QStringList{Text(831)});
}

// A fault at one element of ten, for the read and the clear.
struct ElementFault {
    FaultKind kind;
    // The fault's parameter: 2 for the exception, the late-reply time for the delay, and 0
    // otherwise.
    int value;
    const char* name;
};

// Faults at one element, a late reply among them: the tools wait with the short time-outs.
class PlcDataFaultTest : public PlcDataToolsTest {
protected:
    // Both the link and the tools' timings are shortened, so a reply delayed by kLateReplyMs ends
    // the run as a failure.
    void SetUp() override {
        PlcDataToolsTest::SetUp();
        link.UseShortTimeOut();
        timings = SimulatedPlcLink::ShortTimings();
    }
};

TEST_P(PlcDataFaultTest, AFailingElementEndsTheRunWithNoSuccessText) {
    // Five faults × three positions × read and clear make 30 runs in one test.
    const ElementFault faults[] = {{FaultKind::Drop, 0, "drop"},
                                   {FaultKind::BadChecksum, 0, "bad CRC"},
                                   {FaultKind::ModbusException, 2, "exception"},
                                   {FaultKind::WrongEcho, 0, "wrong echo"},
                                   {FaultKind::Delay, SimulatedPlcLink::kLateReplyMs, "delay"}};
    const int positions[] = {0, 4, 9};
    for (const bool reading : {true, false}) {
        for (const ElementFault& fault : faults) {
            for (const int position : positions) {
                SCOPED_TRACE(std::string(reading ? "read " : "clear ") + fault.name + " at " +
                             std::to_string(position));
                // Each run restores PlcWithData and drops leftover faults, since a clear run
                // changes the coils and registers that the next run checks.
                link.Sim().update([](plcsim::PlcState& state) { state.modbus = PlcWithData().modbus; });
                link.Sim().clearFaults();
                // Started each run because a failing run leaves it stopped, as checked below.
                ASSERT_TRUE(StartMonitor());
                // Only the messages of this run are compared.
                const int shown = static_cast<int>(Messages().size());
                // M elements go by function 1 or 5, D elements by 3 or 6.
                const bool bit = position < 5;
                const int function = reading ? (bit ? 1 : 3) : (bit ? 5 : 6);
                // position % 5 is the element's index within its own area: position 7 (D22) gives
                // 2.
                plcsim::Fault armed{fault.kind, FaultTarget::modbus(function), 1, fault.value, position % 5};
                link.Sim().addFault(armed);
                const QString path = FilePath(QStringLiteral("fault.csv"));
                if (reading)
                    EXPECT_EQ(Read(kTenElements, path), IDOK);
                else
                    EXPECT_EQ(Clear(kTenElements), IDOK);
                // The failure text (838 for read, 840 for clear) is the run's only message; no
                // success text follows.
                EXPECT_EQ(Messages().mid(shown), QStringList{Text(reading ? 838 : 840)});
                EXPECT_FALSE(monitor->IsRunning());
                if (reading) {
                    QByteArray before;
                    for (int i = 0; i < position; ++i)
                        before += i < 5 ? ExpectedLine(UserDataArea::M, 10 + i) : ExpectedLine(UserDataArea::D, 15 + i);
                    EXPECT_EQ(ReadFile(path), before);
                } else {
                    for (int i = 0; i < 10; ++i) {
                        // held compares with PlcWithData: M n is set when n is a multiple of 3,
                        // and D n is n × 13 − 3000 as 16 bits.
                        const bool cleared = i < 5 ? !Coil(2010 + i) : Register(15 + i) == 0;
                        const bool held = i < 5 ? Coil(2010 + i) == ((10 + i) % 3 == 0)
                                                : Register(15 + i) == static_cast<uint16_t>((15 + i) * 13 - 3000);
                        // Elements before the fault are cleared and those after keep their data,
                        // so the clear stops at the failure; the faulted element itself is not
                        // checked.
                        if (i != position) {
                            EXPECT_TRUE(i < position ? cleared : held) << "element " << i;
                        }
                    }
                }
            }
        }
    }
}

TEST_P(PlcDataToolsOnTcpTest, RepliesDelayedASecondNeverHoldTheGuiThread) {
    // Every request is delayed a second; the fixture's GuiThreadLinkCheck fails the test if the
    // GUI thread makes any link call meanwhile.
    link.Sim().addFault(plcsim::Fault{FaultKind::Delay, FaultTarget::any(), 0, 1000});
    EXPECT_EQ(Read({"10", "11", "0", "0", "0", "0", "200", "200", "0", "0"}, FilePath("slow.csv")), IDOK);
    // The slow replies still produce both lines.
    EXPECT_EQ(ReadFile(FilePath("slow.csv")), ExpectedLine(UserDataArea::M, 10) + ExpectedLine(UserDataArea::M, 11));
}

INSTANTIATE_TEST_SUITE_P(Tcp, PlcDataToolsOnTcpTest, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Tcp, PlcDataFaultTest, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
