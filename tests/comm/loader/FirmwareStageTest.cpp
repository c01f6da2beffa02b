// The firmware stage of a download on every link: the update decision, the boot loader and restart waits, and
// the expansion modules' firmware.
#include "comm/LoaderStrings.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/support/ScriptedPrompts.h"

#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace plcsim;
using namespace LoaderStrings;
using Kind = SimulatedPlcLink::Kind;

namespace {

// Header slot of the first module's firmware A. PackageForTwoModules puts the second module's
// firmware A in the next slot, kModuleA1 + 1.
constexpr int kModuleA1 = PackageHeader::ModuleFirmwareA;
constexpr int kModuleB1 = PackageHeader::ModuleFirmwareB;

// A running PLC of update type 1 with the modules 2011 (version 3) and 2020 (version 4), whose system is older
// than the package's.
PlcState OutdatedPlcWithTwoModules() {
    // The device id is set to the package's so the model matches. System version 26 is below the
    // package's, so the road updates the system. It is also above the 24 that the version table
    // shows skipping the module step.
    PlcState state = PlcState::updateTypeOneWithTwoModules();
    state.deviceId = LoaderPackage::kDeviceId;
    state.systemVersion = 26;
    return state;
}

// A package for it: both modules placed, with newer firmware A for both.
void PackageForTwoModules(LoaderPackage& package) {
    package.PlaceModules({2011, 2020});
    package.SetSection(kModuleA1, LoaderPackage::Pattern(600, 21), 5);
    package.SetSection(kModuleA1 + 1, LoaderPackage::Pattern(300, 22), 6);
}

// The exact status texts the road is expected to post, one per second from 9 down to 1. Tests
// compare slices of the panel's statuses with this list, so order and wording must match exactly.
QStringList Countdown() {
    QStringList texts;
    for (int second = 9; second >= 1; --second)
        texts << QStringLiteral("设备连接，请稍后......%1s").arg(second);
    return texts;
}

using FirmwareStageTest = ::testing::TestWithParam<Kind>;

} // namespace

// Message box answers are used in the order they are queued: Yes to the stop question, then No to
// the final start question.
TEST_P(FirmwareStageTest, UpdateTypeOneBootsUpdatesRestartsAndSendsTheModules) {
    LoaderBench bench(GetParam(), OutdatedPlcWithTwoModules());
    PackageForTwoModules(bench.Package());
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDYES); // stop the running PLC
    prompts.AnswerMessageBox(IDNO);  // do not start it
    bench.RunDownload();

    // The order is part of the check: system firmware (type 1), then both module firmwares, then
    // types 11 and 12.
    ASSERT_EQ(bench.ReceivedTypes(), (QList<int>{1, 21, 22, 11, 12}));
    const PlcState plc = bench.Sim().state();
    EXPECT_EQ(plc.mode, 1);
    EXPECT_EQ(plc.systemVersion, LoaderPackage::kSystemVersionA);
    EXPECT_EQ(plc.section(1)->bytes, bench.Package().Section(PackageHeader::SystemFirmwareA));
    // The modules now report the versions 5 and 6 that PackageForTwoModules gave their firmware.
    EXPECT_EQ(plc.modules[0].version, 5);
    EXPECT_EQ(plc.modules[1].version, 6);
    EXPECT_EQ(plc.slaveResets, 1);
    // There is one boot command (code 4), but there are two restarts: into the boot loader, and
    // again after the update.
    EXPECT_EQ(bench.RequestCount(4), 1);
    EXPECT_EQ(bench.Sim().restarts(), 2);
    // Only the stop question and the final start question appear, so index 1 is the start
    // question.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].text, "程序下载成功，强制PLC进入运行模式？");

    // The countdown of restart time 10 runs from 9 s to 1 s, once for the boot loader and once after the update.
    const QStringList statuses = bench.Panel().Statuses();
    const QStringList countdown = Countdown();
    const qsizetype first = statuses.indexOf(countdown.first());
    ASSERT_GE(first, 0);
    EXPECT_EQ(statuses.mid(first, countdown.size()), countdown);
    // The search starts past the end of the first run, so the second match cannot be the first run
    // again.
    const qsizetype second = statuses.indexOf(countdown.first(), first + countdown.size());
    ASSERT_GT(second, first);
    EXPECT_EQ(statuses.mid(second, countdown.size()), countdown);
    EXPECT_TRUE(statuses.contains("烧写PLC SYSTEM成功！"));
    // These two statuses show that the second module was written as well as the first.
    EXPECT_TRUE(statuses.contains("下载更新第2模块的系统程序:"));
    EXPECT_TRUE(statuses.contains("烧写更新第2模块的系统程序成功！"));
}

// The PLC already sits in the boot loader. Its system version equals the package's, yet the
// assertions below expect the system firmware (type 1) to be sent. No module sections follow
// because the default package places no modules.
TEST_P(FirmwareStageTest, BootLoaderPlcGetsNoBootCommandAndNoStopQuestion) {
    PlcState state = PlcState::bootLoader();
    state.deviceId = LoaderPackage::kDeviceId;
    state.systemVersion = LoaderPackage::kSystemVersionA;
    LoaderBench bench(GetParam(), state);
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();

    EXPECT_EQ(bench.RequestCount(4), 0);
    // One box only: the final start question, answered No.
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{1, 11, 12}));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, "程序下载成功，强制PLC进入运行模式？");
}

// Each case sets the PLC's version and the package's A and B versions. For example, PLC 1005
// against B version 6 gives 1000 + 6 = 1006, which is not the PLC's 1005, so firmware B is
// written. With B version 5 the result is 1005 and nothing is sent. Versions below 1000 are
// compared with A, and the module step (request 8) starts at version 25.
TEST_P(FirmwareStageTest, SystemVersionDecidesTheUpdateAndTheModuleStep) {
    const struct {
        const char* name;
        uint16_t plcVersion;
        uint32_t versionA;
        uint32_t versionB;
        bool updated;
        bool moduleStep;
    } cases[] = {
        {"B-generation 1005 with B version 5 is current", 1005, 30, 5, false, true},
        {"B-generation 1005 with B version 6 is updated", 1005, 1005, 6, true, true},
        {"999 is compared with A", 999, 999, 999, false, true},
        {"24 has no module step", 24, 24, 0, false, false},
        {"25 has the module step", 25, 25, 0, false, true},
    };
    // Each case gets its own bench, so simulator state and logs never carry over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlcState state = PlcState::stopped();
        state.deviceId = LoaderPackage::kDeviceId;
        state.systemVersion = c.plcVersion;
        LoaderBench bench(GetParam(), state);
        bench.Package().SetSection(PackageHeader::SystemFirmwareA, LoaderPackage::Pattern(400, 1), c.versionA);
        bench.Package().SetSection(PackageHeader::SystemFirmwareB, LoaderPackage::Pattern(500, 2), c.versionB);
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDNO);
        bench.RunDownload();

        const PlcState plc = bench.Sim().state();
        // Section 1 exists only if system firmware was written.
        ASSERT_EQ(plc.section(1) != nullptr, c.updated);
        if (c.updated) {
            // A B-generation PLC gets firmware B, and its new version is 1000 plus the B version.
            EXPECT_EQ(plc.section(1)->bytes, bench.Package().Section(PackageHeader::SystemFirmwareB));
            EXPECT_EQ(plc.systemVersion, 1000 + c.versionB);
        }
        EXPECT_EQ(bench.RequestCount(8), c.moduleStep ? 1 : 0);
        // The program section arrives in every case, so the firmware decision never ends the
        // download.
        EXPECT_NE(plc.section(11), nullptr);
    }
}

// The modules already report the package's versions 5 and 6, and the system is current. Only the
// force check box makes the road resend the system and both modules and reset the slaves.
TEST_P(FirmwareStageTest, ForcedUpdateResetsTheSlavesAndResendsEveryModule) {
    PlcState state = OutdatedPlcWithTwoModules();
    state.runState = 1;
    state.systemVersion = LoaderPackage::kSystemVersionA;
    state.modules = {{2011, 5}, {2020, 6}};
    LoaderBench bench(GetParam(), state);
    PackageForTwoModules(bench.Package());
    bench.Panel().SetForce(true);
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();

    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{1, 21, 22, 11, 12}));
    EXPECT_EQ(bench.Sim().state().slaveResets, 1);

    // Unforced, current modules are left alone and the slaves are not reset.
    LoaderBench current(GetParam(), state);
    PackageForTwoModules(current.Package());
    // The same ScriptedPrompts serves both runs, so the second run needs one more queued answer.
    prompts.AnswerMessageBox(IDNO);
    current.RunDownload();
    EXPECT_EQ(current.ReceivedTypes(), (QList<int>{11, 12}));
    EXPECT_EQ(current.Sim().state().slaveResets, 0);
}

// On the pseudo-terminal link, the PLC that never returns is reported with kInfoFailed instead of
// kNoLinkAfterRestart. byStringId chooses between the application's display name and a fixed
// caption.
TEST_P(FirmwareStageTest, EachFailureEndsTheRoadWithItsMessage) {
    const bool pty = GetParam() == Kind::Pty;
    const struct {
        const char* name;
        std::function<void(LoaderBench&)> setUp;
        int message;
        bool byStringId; // captioned with the application's title
        QString argument;
    } cases[] = {
        {"more modules than the package places",
         [](LoaderBench& b) {
             // The PLC reports three modules while the package places two.
             b.Sim().update([](PlcState& s) { s.modules = {{2011, 5}, {2020, 6}, {2020, 6}}; });
             PackageForTwoModules(b.Package());
         },
         kModuleCount,
         true,
         {}},
        {"slots 1 and 3 used, the PLC's second module differs",
         [](LoaderBench& b) {
             PackageForTwoModules(b.Package());
             // This overwrites the placement: slot 2 is empty and 2020 moves to slot 3. The PLC's
             // second module (2020) no longer matches the package's slot 2, and the message gets
             // the number 2.
             b.Package().PlaceModules({2011, 0, 2020});
         },
         kModuleType, false, QStringLiteral("2")},
        {"a B-generation module without B firmware",
         [](LoaderBench& b) {
             // Module version 1005 marks the first module as B-generation, but the package only
             // carries firmware A for the modules.
             b.Sim().update([](PlcState& s) { s.modules = {{2011, 1005}, {2020, 6}}; });
             PackageForTwoModules(b.Package());
         },
         kNoFirmwareB,
         true,
         {}},
        {"the PLC never comes back",
         [](LoaderBench& b) {
             // With restarts not released, each sleep only advances the restart, so the PLC stays
             // silent.
             b.Sim().update([](PlcState& s) { s.restart.neverReturn = true; });
             b.SleepClock().SetReleasesRestarts(false);
             // The road waits out the PLC's silence.
             b.UseShortTimeOuts();
         },
         // The pseudo-terminal always opens; the silent PLC then gives no information.
         kNoLinkAfterRestart,
         false,
         {}},
        {"the boot command restarts into the application",
         [](LoaderBench& b) { b.Sim().update([](PlcState& s) { s.restart.stayInApplicationOnBoot = true; }); },
         kNoBootLoader,
         false,
         {}},
        {"the update restarts into the boot loader",
         [](LoaderBench& b) { b.Sim().update([](PlcState& s) { s.restart.bootAfterUpdate = true; }); },
         kUpdateFailed,
         false,
         {}},
        {"boot command refused",
         [](LoaderBench& b) { b.Sim().addFault(FaultKind::Status, FaultTarget::command(4), 1, 0); },
         kBootRefused,
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlcState state = OutdatedPlcWithTwoModules();
        // Every case starts from the outdated two-module PLC with runState 1, so only the setUp
        // lambda differs between cases.
        state.runState = 1;
        // The module checks need a PLC whose system is current, the others one that is updated.
        if (c.message == kModuleCount || c.message == kModuleType || c.message == kNoFirmwareB)
            state.systemVersion = LoaderPackage::kSystemVersionA;
        LoaderBench bench(GetParam(), state);
        PackageForTwoModules(bench.Package());
        c.setUp(bench);
        ScriptedPrompts prompts;
        // Every box gets IDOK, and exactly one box, the failure message, is expected.
        prompts.AnswerMessageBox(IDOK);
        bench.RunDownload();

        ASSERT_EQ(prompts.Shown().size(), 1);
        const int message = c.message == kNoLinkAfterRestart && pty ? kInfoFailed : c.message;
        const QString expected =
            c.argument.isEmpty() ? LoaderBench::Text(message) : LoaderBench::Text(message, c.argument.toInt());
        EXPECT_EQ(prompts.Shown()[0].text, expected);
        EXPECT_EQ(prompts.Shown()[0].caption,
                  c.byStringId ? QGuiApplication::applicationDisplayName() : QStringLiteral("Tessaro"));
        // No section 11 arrived, which shows the failure ended the download before the program was
        // sent.
        EXPECT_EQ(bench.Sim().state().section(11), nullptr);
    }
}

// Every test runs once on each of the three links, named by KindName.
INSTANTIATE_TEST_SUITE_P(Links, FirmwareStageTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
