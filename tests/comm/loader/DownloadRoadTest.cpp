// The download road on every link: what reaches the PLC, the texts the user sees and the questions asked.
#include "comm/LoaderStrings.h"
#include "platform/PromptPort.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plcsim;
using namespace LoaderStrings;
using Kind = SimulatedPlcLink::Kind;

namespace {

using DownloadRoadTest = ::testing::TestWithParam<Kind>;

} // namespace

TEST_P(DownloadRoadTest, ProgramArchiveAndConfigurationArriveByteForByte) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    bench.Package().AddArchiveOf(LoaderPackage::Pattern(1500, 5));
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();

    // With a project archive added, its section 13 goes between the program's 11 and the
    // configuration's 12.
    ASSERT_EQ(bench.ReceivedTypes(), (QList<int>{11, 13, 12}));
    const PlcState plc = bench.Sim().state();
    EXPECT_EQ(plc.section(11)->bytes, bench.Package().Section(PackageHeader::ProgramImage));
    EXPECT_EQ(plc.section(11)->version, 7);
    EXPECT_EQ(plc.section(13)->bytes, bench.Package().Section(PackageHeader::ProjectArchive));
    EXPECT_EQ(plc.section(12)->bytes, bench.Package().Section(PackageHeader::ConfigBlock));
    // Answering no to the final question leaves runState 1; 0 is the running state, as the tests
    // that start or stop the PLC show.
    EXPECT_EQ(plc.runState, 1);

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, "程序下载成功，强制PLC进入运行模式？");
    EXPECT_EQ(prompts.Shown()[0].caption, "Tessaro");
    EXPECT_EQ(prompts.Shown()[0].Buttons(), unsigned(MB_YESNO));
    const QStringList statuses = bench.Panel().Statuses();
    for (const char* expected : {"擦除FLASH", "下载用户代码:", "烧写用户代码成功！", "下载用户工程文件:",
                                 "烧写用户工程文件成功！", "下载用户配置信息:", "烧写用户配置信息成功！"})
        EXPECT_TRUE(statuses.contains(QString::fromUtf8(expected))) << expected;
    // The panel's position is back at 0 once the road ends.
    EXPECT_EQ(bench.Panel().Position(), 0);
}

TEST_P(DownloadRoadTest, YesToTheLastQuestionStartsThePlc) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDYES);
    bench.RunDownload();

    // Without an added archive only the program and configuration are sent, and yes leaves the PLC
    // running.
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
    EXPECT_EQ(bench.Sim().state().runState, 0);
    EXPECT_EQ(prompts.Shown().size(), 1);
}

TEST_P(DownloadRoadTest, RunningPlcIsStoppedOnlyWhenTheUserAgrees) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    // runState 0 makes the PLC running, so the road first asks to stop it.
    bench.Sim().update([](PlcState& s) { s.runState = 0; });
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, "PLC处于运行状态，无法下载，是否强制进入停止模式？");
    EXPECT_EQ(prompts.Shown()[0].style, unsigned(MB_YESNO));
    EXPECT_TRUE(bench.ReceivedTypes().isEmpty());
    // RequestCount(2) stays 0 until the user agrees to stop, then rises to 1.
    EXPECT_EQ(bench.RequestCount(2), 0);

    // The second run takes two answers in order: yes to stop, then no to the final run question.
    prompts.AnswerMessageBox(IDYES);
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();
    EXPECT_EQ(bench.RequestCount(2), 1);
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
}

TEST_P(DownloadRoadTest, RefusedStopEndsTheRoad) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    bench.Sim().update([](PlcState& s) { s.runState = 0; });
    // The status fault on command 2 makes stopping fail, so the road ends with an error box before
    // any section is sent.
    bench.Sim().addFault(FaultKind::Status, FaultTarget::command(2), 1, 0);
    prompts.AnswerMessageBox(IDYES);
    prompts.AnswerMessageBox(IDOK);
    bench.RunDownload();
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].text, "进入停止模式失败");
    EXPECT_EQ(prompts.Shown()[1].Icon(), unsigned(MB_ICONERROR));
    EXPECT_TRUE(bench.ReceivedTypes().isEmpty());
}

TEST_P(DownloadRoadTest, OtherDeviceModelIsRefusedOrForced) {
    const struct {
        const char* name;
        uint16_t plcId;
        const char* modelName;
        int answer; // 0: the refusal has only OK
        bool sent;
    } cases[] = {
        {"model 1303 cannot be forced", 1303, "QX-1303", 0, false},
        {"another model declined", 3120, "QX3-16MR", IDNO, false},
        {"another model forced", 3120, "QX3-16MR", IDYES, true},
        {"a model the catalog lacks", 4000, nullptr, IDNO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderBench bench(GetParam(), CurrentPlc());
        bench.Sim().update([&](PlcState& s) { s.deviceId = c.plcId; });
        if (c.modelName)
            bench.Policy().Names[c.plcId] = QString::fromUtf8(c.modelName);
        ScriptedPrompts prompts;
        // A refusal has only OK, so it is answered with IDOK; a forced case also needs the no to
        // the final run question.
        prompts.AnswerMessageBox(c.answer == 0 ? IDOK : c.answer);
        if (c.sent)
            prompts.AnswerMessageBox(IDNO);
        bench.RunDownload();

        // A device ID missing from the policy's names is shown with the fixed unknown text.
        const QString model = c.modelName ? QString::fromUtf8(c.modelName) : QStringLiteral("未知");
        const QString refusal = QStringLiteral("设备型号不符，不能下载，请重新选择设备类型为：") + model;
        ASSERT_FALSE(prompts.Shown().isEmpty());
        const ShownPrompt& question = prompts.Shown()[0];
        // A model that cannot be forced gets a plain error box; one that can gets the warning
        // added and a yes/no question.
        if (c.answer == 0) {
            EXPECT_EQ(question.text, refusal);
            EXPECT_EQ(question.style, unsigned(MB_ICONERROR));
        } else {
            EXPECT_EQ(question.text, refusal + QStringLiteral("，如果强制下载可能会导致系统故障，是否强制下载？"));
            EXPECT_EQ(question.style, unsigned(MB_YESNO | MB_ICONERROR));
        }
        EXPECT_EQ(bench.ReceivedTypes(), c.sent ? (QList<int>{11, 12}) : QList<int>());
    }
}

TEST_P(DownloadRoadTest, UpdateTypeTwoSendsNoConfiguration) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    bench.Policy().Type = 2;
    prompts.AnswerMessageBox(IDNO);
    bench.RunDownload();
    // Update type 2 sends the program only.
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11}));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, "程序下载成功，强制PLC进入运行模式？");
}

TEST_P(DownloadRoadTest, UpdateTypeTwoAfterASystemUpdateAsksForTheResetKey) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    bench.Policy().Type = 2;
    bench.Sim().update([](PlcState& s) {
        s.systemVersion = 29;
        s.restart.updateWaitsForResetKey = true;
    });
    prompts.AnswerMessageBox(IDOK);
    bench.RunDownload();

    // After a system update that waits for the reset key, a type 1 section precedes the program
    // and the road tells the user to press reset instead of asking to run.
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{1, 11}));
    EXPECT_EQ(bench.RequestCount(4), 0);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, "更新PLC系统后，请按复位键重启系统！");
    EXPECT_EQ(prompts.Shown()[0].style, unsigned(MB_ICONINFORMATION));
}

TEST_P(DownloadRoadTest, EmptyAndBlockSizedSectionsAreSentWhole) {
    // 232 bytes fill one serial block, 56 bytes one TCP or USB block.
    const int block = GetParam() == Kind::Pty ? 232 : 56;
    for (const int size : {0, block, 3 * block}) {
        SCOPED_TRACE(size);
        LoaderBench bench(GetParam(), CurrentPlc());
        bench.Package().SetSection(PackageHeader::ProgramImage, LoaderPackage::Pattern(size, 9), 1);
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDNO);
        bench.RunDownload();
        const ReceivedSection* program = bench.Sim().state().section(11);
        ASSERT_NE(program, nullptr);
        // The PLC counts whole blocks, so an empty section reports 0 while still costing one block
        // on the wire.
        EXPECT_EQ(program->blockCount, size / block);
        EXPECT_EQ(program->bytes.size(), size);
        int blocks = 0;
        // Counts block-carrying 0x11 requests outside Modbus; on the serial link the 1000-byte
        // configuration takes (1000 + 231) / 232 = 5 blocks, so an empty program gives 6 in all
        // and a 696-byte one 8, while with 56-byte blocks the configuration takes 18.
        for (const LoggedRequest& request : bench.Sim().log().entries())
            blocks += request.code == 0x11 && request.blockIndex >= 0 && !request.modbus ? 1 : 0;
        // The configuration's blocks follow the program's.
        EXPECT_EQ(blocks - (1000 + block - 1) / block, std::max(1, size / block));
    }
}

TEST_P(DownloadRoadTest, ShortOrDamagedPackageIsRefusedBeforeAnyTraffic) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    const QByteArray whole = bench.Package().Bytes();
    QByteArray damaged = whole;
    // Flipping one byte just past the header corrupts the first section's data, so its sum no
    // longer matches.
    damaged[PackageHeader::kSize + 10] = static_cast<char>(damaged[PackageHeader::kSize + 10] ^ 0x55);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"shorter than its head", whole.left(400)},
                 {"a section past the end", whole.left(whole.size() - 100)},
                 {"a section's sum differs", damaged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(bench.WorkPath(QStringLiteral("short.szd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // The log size is taken before each run, so any traffic caused by a refused file would
        // show.
        const int before = bench.Sim().log().size();
        prompts.AnswerMessageBox(IDOK);
        bench.RunDownloadOf(file.fileName());
        EXPECT_EQ(prompts.Shown().last().text, "文件打开失败！");
        EXPECT_EQ(prompts.Shown().last().Icon(), unsigned(MB_ICONERROR));
        EXPECT_EQ(bench.Sim().log().size(), before);
    }
    // Not a regular file.
    prompts.AnswerMessageBox(IDOK);
    bench.RunDownloadOf(bench.WorkPath(QString()));
    EXPECT_EQ(prompts.Shown().last().text, "文件打开失败！");
    // The log is still empty, so none of the four refusals reached the PLC.
    EXPECT_EQ(bench.Sim().log().size(), 0);
}

TEST_P(DownloadRoadTest, NoLinkShowsTheConnectionFailure) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    // A missing serial device, TCP port 1 and a simulator refusing connections make every link
    // kind fail to connect.
    bench.Link().ChangeSettings([](CCommConfig& s) {
        s.ComPortName = QStringLiteral("/nonexistent/tty");
        s.TcpPort = 1;
    });
    bench.Sim().setRefuseConnections(true);
    prompts.AnswerMessageBox(IDOK);
    bench.RunDownload();
    ASSERT_EQ(prompts.Shown().size(), 1);
    // USB has its own fixed text; the other links prefix the text with LoaderBench::Text(846).
    const QString expected = GetParam() == Kind::Usb ? QStringLiteral("USB  通信启动失败！")
                                                     : LoaderBench::Text(846) + QStringLiteral("通信启动失败！");
    EXPECT_EQ(prompts.Shown()[0].text, expected);
    EXPECT_EQ(prompts.Shown()[0].Icon(), unsigned(MB_ICONERROR));
}

TEST_P(DownloadRoadTest, SectionTooLargeForItsBlockCountIsRefusedBeforeItsBegin) {
    LoaderBench bench(GetParam(), CurrentPlc());
    ScriptedPrompts prompts;
    // 65536 blocks of 232 or 56 bytes.
    const int block = GetParam() == Kind::Pty ? 232 : 56;
    bench.Package().SetSection(PackageHeader::ProgramImage, QByteArray(65536 * block, 'x'), 1);
    // Two OKs answer the section failure and then the notice that the section was not written.
    prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(IDOK);
    bench.RunDownload();
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[0].text, "烧写用户代码失败！");
    EXPECT_EQ(prompts.Shown()[1].text, LoaderBench::Text(kSectionNotWritten));
    // No 0x10 request is made, so the section is refused before it begins.
    EXPECT_EQ(bench.RequestCount(0x10), 0);
}

// Every test runs once over TCP, the pseudo-terminal serial link and USB, named by KindName.
INSTANTIATE_TEST_SUITE_P(Links, DownloadRoadTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
