// Road 7: the README's "Trying it without a PLC" as a new user takes it. The program starts fresh in a program
// folder of its own (no "comm.config" yet) with the simulated PLC on 127.0.0.1; each of the seven steps goes
// through the menus, buttons and fields the README names, with the keys and clicks of a user, and the program's
// own dialogs and message boxes. Once in Chinese with the README's names, once in English with the same entries'
// English names.
#include "codegen/CodeProjectExtension.h"
#include "comm/CCommConfig.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "shell/CMainFrame.h"
#include "shell/CMainStatusBar.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/plcsim/Simulator.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Walks the README's seven steps against a simulated PLC on a loopback TCP port, once for each
// Language table of menu paths and button texts. The fixture writes config.ini and removes
// comm.config before the app is created in the "start" step; the app is optional so that this
// order holds. Each step registers a NextModalWindow handler before the menu entry that opens the
// dialog, then checks the handler ran. The results are checked in comm.config, the saved file, the
// build output, the simulator's state and pixels grabbed from the ladder view. The steps share
// view and app, so each one needs the previous ones to have passed.
constexpr uint16_t kQx316MrId = 3120;
constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
// The cross compiler, the archiver and the transfer run within these; guards against a hang, not timing checks.
constexpr std::chrono::minutes kBuildLimit{4};
constexpr std::chrono::minutes kTransferLimit{2};

// What the README names, in the interface's language.
struct Language {
    // Printed by PrintTo and used as the test name suffix and in the screenshot name.
    const char* name;
    // Written as LANG into config.ini, choosing the interface library.
    QByteArray library;
    // Menu paths are given as the menu title, then the entry.
    QStringList newProject;
    QString ok;
    QStringList commSettings;
    QString ethernet;
    QString ipAddress;
    QString tcpPort;
    QStringList saveProject;
    // Saved under the folder's work path; the test expects ".szp" added to it.
    QString projectName;
    QStringList download;
    QString downloadProject;
    QString yes;
    QStringList startMonitor;
    QString running;
    QString forceOn;
};

// Lets gtest print the parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

const Language kChinese{"Chinese",
                        "Pelmira",
                        {QStringLiteral("工程"), QStringLiteral("新建工程")},
                        QStringLiteral("确定"),
                        {QStringLiteral("工具"), QStringLiteral("通信参数设置")},
                        QStringLiteral("以太网"),
                        QStringLiteral("IP地址："),
                        QStringLiteral("TCP端口："),
                        {QStringLiteral("工程"), QStringLiteral("保存工程")},
                        QStringLiteral("试用工程"),
                        {QStringLiteral("PLC"), QStringLiteral("程序下载")},
                        QStringLiteral("下载工程"),
                        QStringLiteral("是"),
                        {QStringLiteral("PLC"), QStringLiteral("开始监控")},
                        QStringLiteral("运行"),
                        QStringLiteral("强制ON")};

const Language kEnglish{"English",
                        "Dovatel",
                        {QStringLiteral("Project"), QStringLiteral("New Project")},
                        QStringLiteral("OK"),
                        {QStringLiteral("Tools"), QStringLiteral("Communication Parameters")},
                        QStringLiteral("Ethernet"),
                        QStringLiteral("IP address:"),
                        QStringLiteral("TCP port:"),
                        {QStringLiteral("Project"), QStringLiteral("Save Project")},
                        QStringLiteral("trial"),
                        {QStringLiteral("PLC"), QStringLiteral("Download Program")},
                        QStringLiteral("Download Project"),
                        QStringLiteral("Yes"),
                        {QStringLiteral("PLC"), QStringLiteral("Start Monitoring")},
                        QStringLiteral("Run"),
                        QStringLiteral("Force ON")};

class Road7TryingWithoutAPlcTest : public ::testing::TestWithParam<Language> {
protected:
    // A fresh start: the interface's library chosen, no connection settings yet (whatever the built folder holds).
    Road7TryingWithoutAPlcTest() {
        // names is declared before folder, so it is already set when the constructor body runs;
        // the app is not started yet, so it reads this file.
        folder.Write(QStringLiteral("config.ini"), "[LANG]\r\nLANG=" + names.library + "\r\n");
        // Without this, connection settings left in the built folder would make step 3 start from
        // values other than a fresh start.
        QFile::remove(folder.File(QStringLiteral("comm.config")));
    }

    // The element of network 1 whose operand reads `address`, and whether something of the kind `matches` is drawn
    // inside it now.
    CLadderNode* Element(const QString& address) { return LadderSteps::Element(*view, 1, address); }
    // False when the element is missing; otherwise it looks for a pixel that satisfies matches
    // inside the element's rectangle of a fresh viewport grab.
    bool Drawn(const QString& address, const std::function<bool(QRgb)>& matches) {
        CLadderNode* element = Element(address);
        return element && ScreenChecks::HasPixel(view->viewport()->grab().toImage(), matches,
                                                 LadderSteps::ViewportRect(*view, *element));
    }
    // A click on the element, then a right click: the entry of the menu that comes up is chosen when it is enabled.
    bool ForceFromMenu(const QString& address) {
        CLadderNode* element = Element(address);
        // A missing element is a failure of its own, so step 7's expectation of false for X0
        // cannot pass merely because X0 was not found.
        if (element == nullptr) {
            ADD_FAILURE() << "no element " << address.toStdString();
            return false;
        }
        const QPoint at =
            UserInput::ScreenPoint(*view->viewport(), LadderSteps::ViewportRect(*view, *element).center());
        // The left click first selects the element, so the context menu acts on it.
        UserInput::Click(at);
        // False when the force entry is missing or not enabled, which is what step 7 expects for
        // the input X0.
        return app->ChooseContextEntry([&] { UserInput::Click(at, Qt::RightButton); }, names.forceOn);
    }
    bool Monitoring() const {
        const OnlineMonitor* monitor = app->Frame().GetDocument().GetMonitor();
        // No monitor counts as not monitoring.
        return monitor && monitor->IsRunning();
    }

    const Language& names = GetParam();
    E2eProgramFolder folder;
    // Built stopped for the QX3-16MR id; step 5 answers Yes to start it and then checks its run
    // state.
    plcsim::Simulator plc{PlcSteps::StoppedPlc(kQx316MrId)};
    // Empty until the start step, so the config written in the constructor is in place when the
    // program starts.
    std::optional<RoadApp> app;
    // The program's own message boxes and dialogs, as it shows them to a user; gone before the program shuts down,
    // so that a question at the end fails the road instead of waiting for a user.
    QtPromptResponder qtDialogs;
    // Declared after app, so it is destroyed first and the program shuts down without a responder.
    PromptPort::ScopedResponder prompts{&qtDialogs};
    CLogicProgView* view = nullptr;
    Road road;
};

TEST_P(Road7TryingWithoutAPlcTest, TheSevenStepsAsWritten) {
    // Port 0 means the simulator is not listening; the real port is typed into the dialog in step
    // 3.
    const quint16 port = plc.startTcp();
    ASSERT_NE(port, 0) << "the simulated PLC does not listen";
    const QString project = folder.WorkPath(names.projectName);

    road.Step("start", [&] {
        app.emplace(folder);
        ASSERT_TRUE(app->Started());
        app->Frame().resize(1280, 900);
    });
    road.Step("1. new project: keep the model QX3-16MR and press OK; the main program opens", [&] {
        // Registered before the menu entry is chosen; it checks the default model and presses OK.
        NextModalWindow<QDialog> models([&](QDialog& dialog) {
            auto* model = dialog.findChild<QComboBox*>();
            ASSERT_NE(model, nullptr) << "no model list";
            EXPECT_EQ(model->currentText(), QStringLiteral("QX3-16MR"));
            RoadDialog::PressNamed(dialog, names.ok);
        });
        ASSERT_TRUE(app->ChooseMenuEntry(names.newProject));
        EXPECT_TRUE(models.Done()) << "no model dialog";
        view = LadderSteps::FrontView(*app);
        ASSERT_NE(view, nullptr) << "no ladder window in front";
        // The view in front must show the first program unit, i.e. the main program.
        EXPECT_EQ(view->GetUnit(), app->Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead());
    });
    road.Step("2. a click on the rung of network 1, then LD X0, Enter, OUT Y0, Enter", [&] {
        LadderSteps::TypeRung(*view, 1, {QStringLiteral("LD X0"), QStringLiteral("OUT Y0")});
        // value(0) gives an empty string when there is no rung, so a missing rung fails the
        // comparison instead of indexing out of range.
        EXPECT_EQ(LadderSteps::Rungs(*view->GetUnit()).value(0), QStringLiteral("LD(X0) OUT(Y0)"));
    });
    road.Step("3. communication parameters: Ethernet, 127.0.0.1 and the PLC's TCP port, OK", [&] {
        NextModalWindow<QDialog> settings([&](QDialog& dialog) {
            RoadDialog::PressNamed(dialog, names.ethernet);
            // Each field is found by its visible label, clicked, and its text replaced as a user
            // would type it.
            for (const auto& [label, text] : {std::pair{names.ipAddress, QStringLiteral("127.0.0.1")},
                                              std::pair{names.tcpPort, QString::number(port)}}) {
                QWidget* field = RoadDialog::Labelled(dialog, label);
                ASSERT_NE(field, nullptr);
                UserInput::Click(UserInput::ScreenPoint(*field));
                UserInput::TypeOver(text);
            }
            RoadDialog::PressNamed(dialog, names.ok);
        });
        ASSERT_TRUE(app->ChooseMenuEntry(names.commSettings));
        EXPECT_TRUE(settings.Done()) << "no communication dialog";
        // Read back from disk, so this proves OK wrote the settings and did not just keep them in
        // memory.
        CCommConfig kept;
        ASSERT_TRUE(kept.ReadCommConfig(folder.File(QStringLiteral("comm.config")))) << "no comm.config";
        EXPECT_EQ(kept.IpText, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(kept.TcpPort, port);
    });
    road.Step("4. save the project under a name", [&] {
        NextModalWindow<QFileDialog> saving([&](QFileDialog&) {
            // The file dialog takes keyboard focus, so typing goes into its name field; the path
            // has no extension.
            UserInput::TypeOver(project);
            UserInput::Key(Qt::Key_Return);
        });
        ASSERT_TRUE(app->ChooseMenuEntry(names.saveProject));
        EXPECT_TRUE(saving.Done()) << "no file dialog";
        EXPECT_TRUE(QFileInfo(project + QStringLiteral(".szp")).isFile());
        EXPECT_FALSE(app->Frame().GetDocument().IsModified());
    });
    road.Step("5. download: the build's lines, the download dialog, Download Project, Yes to start the PLC", [&] {
        // Only lines written after this point are searched, so an earlier build's lines cannot
        // satisfy the checks.
        const qsizetype linesBefore = app->OutputLines().size();
        NextModalWindow<QDialog> loader([&](QDialog& dialog) {
            // Runs when the download dialog opens, which is after the build, so its lines are
            // already in the output.
            const QStringList lines = app->OutputLines().mid(linesBefore);
            EXPECT_TRUE(lines.contains(PromptPort::LoadString(kBuildStarted))) << lines.join(u'\n').toStdString();
            EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << lines.join(u'\n').toStdString();
            // Registered before Download Project is pressed, because the start question comes at
            // the end of the transfer.
            NextModalWindow<QMessageBox> startPlc(
                [&](QMessageBox& question) { RoadDialog::PressNamed(question, names.yes); });
            ASSERT_TRUE(RoadDialog::PressNamed(dialog, names.downloadProject));
            EXPECT_TRUE(ProcessEventsUntil([&] { return startPlc.Done() && !dialog.isVisible(); }, kTransferLimit))
                << "the download did not end with the question to start the PLC";
        });
        ASSERT_TRUE(app->ChooseMenuEntry(names.download));
        // The handler, including its transfer wait, runs inside this wait, so the limit is the
        // longer build limit.
        ASSERT_TRUE(ProcessEventsUntil([&] { return loader.Done(); }, kBuildLimit)) << "no download dialog";
        // The simulator's run state is expected to be 0 after the PLC was started.
        EXPECT_EQ(plc.state().runState, 0) << "the PLC was not started";
    });
    road.Step("6. start monitoring: X0 and Y0 show their values (OFF), the status bar shows running", [&] {
        ASSERT_TRUE(app->ChooseMenuEntry(names.startMonitor));
        ASSERT_TRUE(ProcessEventsUntil([&] { return Monitoring(); })) << "the monitor never started";
        for (const QString& address : {QStringLiteral("X0"), QStringLiteral("Y0")}) {
            // Waited on because values are drawn only after the monitor's first reads; a green
            // pixel would mean the bit is shown on.
            EXPECT_TRUE(ProcessEventsUntil([&] { return Drawn(address, ScreenChecks::IsValueBlue); }))
                << address.toStdString() << " shows no value";
            EXPECT_FALSE(Drawn(address, ScreenChecks::IsGreen)) << address.toStdString() << " is shown on";
        }
        const auto linkState = [&] { return app->Frame().GetStatusBar()->GetPaneText(CMainStatusBar::kLinkStatePane); };
        // The link state pane must read the interface's word for running.
        EXPECT_TRUE(ProcessEventsUntil([&] { return linkState() == names.running; }))
            << "the status bar shows " << linkState().toStdString();
    });
    road.Step("7. the coil Y0 clicked, a right click, Force ON: it turns green; an input cannot be forced", [&] {
        ASSERT_TRUE(ForceFromMenu(QStringLiteral("Y0"))) << "no enabled force entry for Y0";
        EXPECT_TRUE(ProcessEventsUntil([&] { return Drawn(QStringLiteral("Y0"), ScreenChecks::IsGreen); }))
            << "Y0 did not turn green";
        // Saved while Y0 is shown forced, under a name with the language's name.
        RoadApp::Screenshot(*view, QStringLiteral("trying-") + QString::fromLatin1(names.name));
        // ForceFromMenu reports the missing or disabled entry as false; the element itself must
        // still be found.
        EXPECT_FALSE(ForceFromMenu(QStringLiteral("X0"))) << "the input X0 could be forced";
    });
}

// The name generator makes the test names end in Chinese and English, not in parameter indexes.
INSTANTIATE_TEST_SUITE_P(Languages, Road7TryingWithoutAPlcTest, testing::Values(kChinese, kEnglish),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

} // namespace
