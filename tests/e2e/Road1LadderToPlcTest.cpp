// Road 1: from a new project to the PLC and back: a program typed into the ladder window with a user symbol and
// a user instruction calling the user's C function, the project under a Chinese name through save, close and
// the recent list, built, downloaded to the simulated PLC over TCP, started and monitored in its window and the
// watch grid, a bit forced from the window, the project uploaded from the PLC into a new file that opens holding
// what was saved, then with monitoring on again the M, S, C and D data read into a file (M0 as forced), written
// back with M1 switched on (the watch grid shows it on) and the C and D ranges cleared, and the exit with what it
// leaves behind.
#include "codegen/BuildPaths.h"
#include "codegen/CCodeProg.h"
#include "codegen/CUserInst.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/CSymbolNode.h"
#include "project/OnlineMonitor.h"
#include "project/PackageHeader.h"
#include "project/PackageReader.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/OnlineCommands.h"
#include "shell/PlcDataCommands.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSections.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

using Tables = plcsim::ModbusTables;

// Model id handed to PlcSteps::StoppedPlc to build the simulated PLC; the project the test creates
// is for QX3-16MR.
constexpr uint16_t kQx316MrId = 3120;
// Where the PLC keeps X0, Y0, M0, S0, C0 (C200 and on follow as 32-bit counters) and D0 for Modbus (wire
// addresses).
constexpr int kX0 = 0x0000;
constexpr int kY0 = 0x3000;
// M n is coil 2000 + n, so the M1 checked after the write-back is coil 2001.
constexpr int kM0 = 2000;
// S n is coil 6000 + n; S0-S9 cover coils 6000 to 6009.
constexpr int kS0 = 6000;
// C n sits at 9500 + n: C9 is register 9509, and C200 is reached at 9700, but only through
// setCounter32 and counter32, never through setReg.
constexpr int kC0 = 9500;
// D n is holding register n; D100, at wire address 100, lies just past the D0-D99 ranges and
// serves as an untouched neighbour in the clear step.
constexpr int kD0 = 0;
// Modbus function codes for writing one coil and several coils; CoilWritten accepts either, so
// forcing M0 passes whichever the application sends.
constexpr int kWriteCoil = 5;
constexpr int kWriteCoils = 15;
// String resource ids read through PromptPort::LoadString; the texts for 657, 663 and 665 hold a
// %s that the build steps replace with a file path before looking for the line.
constexpr int kListingWritten = 657;
constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kCSourceWritten = 663;
constexpr int kPackageWritten = 665;
constexpr int kUserSourceEntry = 703;
constexpr int kReadDone = 831;
constexpr int kWriteBackDone = 834;
constexpr int kClearDone = 837;
// The range fields of the read and clear tools in M, S, 16-bit C, 32-bit C, D order; a range ending where it
// starts is left out.
const std::array<int, 10> kReadFields{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
// Entry i takes the text ranges[i], so the ten entries are five start/end pairs that line up index
// by index with kAllRanges, kCAndDRanges and kCRanges.
const std::array<int, 10> kClearFields{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
// The program as typed, network by network, and as the unit holds it.
const QList<QStringList> kTypedNetworks{{QStringLiteral("LD X0"), QStringLiteral("OUT Y0")},
                                        {QStringLiteral("LD M0"), QStringLiteral("OUT T0 K10")},
                                        {QStringLiteral("LD T0"), QStringLiteral("OUT Y1")}};
// The networks as the unit holds them: "OUT T0 K10" comes back as "TMR(T0,K10)". The untyped
// fourth network reads as an empty string until a later step fills it.
const QStringList kRungs{QStringLiteral("LD(X0) OUT(Y0)"), QStringLiteral("LD(M0) TMR(T0,K10)"),
                         QStringLiteral("LD(T0) OUT(Y1)")};
// Whether the PLC was asked to write the coil at this address.
bool CoilWritten(plcsim::Simulator& sim, int address) {
    // Only logged Modbus write-coil requests at this exact address that the simulator answered
    // count; a refused or unanswered write does not, and an empty log gives false.
    for (const plcsim::LoggedRequest& request : sim.log().entries()) {
        if (request.modbus && (request.code == kWriteCoil || request.code == kWriteCoils) &&
            request.address == address && request.outcome == plcsim::LoggedRequest::Answered)
            return true;
    }
    return false;
}

// M0-M9, S0-S9, C0-C9, C200-C205 and D0-D99; the C and D ranges alone.
const QStringList kAllRanges{"0", "9", "0", "9", "0", "9", "200", "205", "0", "99"};
// M and S are given "0","0", a range ending where it starts, so they are left out: the clear
// touches only C0-C9, C200-C205 and D0-D99, and M1 keeps its write-back value.
const QStringList kCAndDRanges{"0", "0", "0", "0", "0", "9", "200", "205", "0", "99"};
// Only the C ranges are read; D is also "0","0", so the file holds just the 16 C lines.
const QStringList kCRanges{"0", "0", "0", "0", "0", "9", "200", "205", "0", "0"};

// Multiples of 3 are negative: D0 is 0, D1 is 8, D2 is 15, D3 is -33. D3 goes on the wire as the
// uint16 65503, and the read file must show -33, so it tests sign handling.
int16_t ValueOfD(int n) {
    return static_cast<int16_t>(n % 3 == 0 ? -(n * 11) : n * 7 + 1);
}
// The odd S bits are on (S1, S3, ... S9) and the even ones are off.
bool ValueOfS(int n) {
    return n % 2 == 1;
}
// C0 is -300, C3 is 0 and C9 is 600, so the 16-bit counters span both signs.
int16_t ValueOfC(int n) {
    return static_cast<int16_t>(n * 100 - 300);
}
// C200-C205, 32-bit counters with a word of each sign.
int32_t ValueOfC32(int n) {
    // C200 is 3 * 70001 = 210003 and C201 is -4 * 70001 = -280004, up to C205 at -560008; every
    // value exceeds 16 bits, so both words of each counter matter.
    return (n - 197) * 70001 * (n % 2 == 0 ? 1 : -1);
}
// The PLC's S, C and D elements of the ranges with their own values, or all 0.
void SetRangeValues(plcsim::Simulator& sim, bool zero) {
    // With zero true, S, C and D are emptied before the write-back, so every value found
    // afterwards must have come from the file. M is never set here, so the forced M0 survives.
    sim.update([zero](plcsim::PlcState& s) {
        for (int n = 0; n < 10; ++n) {
            s.modbus.setBit(Tables::Coils, kS0 + n, !zero && ValueOfS(n));
            s.modbus.setReg(Tables::HoldingRegisters, kC0 + n, zero ? 0 : static_cast<uint16_t>(ValueOfC(n)));
        }
        for (int n = 200; n <= 205; ++n)
            s.modbus.setCounter32(kC0 + n, zero ? 0 : ValueOfC32(n));
        // Only D0-D99 are set; D100 is left alone for the clear step's boundary check.
        for (int n = 0; n < 100; ++n)
            s.modbus.setReg(Tables::HoldingRegisters, kD0 + n, zero ? 0 : static_cast<uint16_t>(ValueOfD(n)));
    });
}
// For example, Line("M", 0, 1) gives "M0,1\r\n", the CRLF line format the tests expect in the data
// file the read tool writes.
QByteArray Line(const char* letter, int n, int64_t value) {
    return letter + QByteArray::number(n) + "," + QByteArray::number(value) + "\r\n";
}

// The user steps of the data tools: fill the ranges, press OK, let the progress run to its end.
void FillRangesAndWait(ScriptedPrompts& prompts, const std::array<int, 10>& fields, const QStringList& ranges,
                       const QString& file) {
    // The answers are queued before the menu command is clicked; each caller then adds
    // WaitForProgress and a message-box answer, and only then clicks the command that shows the
    // dialogs.
    prompts.DriveDialog([fields, ranges](QDialog& dialog) {
        // The cast is needed because QStringList indexes by qsizetype; fields and ranges both hold
        // ten entries.
        for (std::size_t i = 0; i < fields.size(); ++i)
            RoadDialog::Type(dialog, fields[i], ranges[static_cast<qsizetype>(i)]);
        RoadDialog::Press(dialog, IDOK);
    });
    // An empty path scripts no file dialog; the clear step passes QString() because clearing
    // writes no file.
    if (!file.isEmpty())
        prompts.AnswerFileDialog(file);
}

// The progress dialog is not answered: the handler runs the event loop until the dialog hides
// itself. A timeout is recorded as a failure but does not stop the step.
void WaitForProgress(ScriptedPrompts& prompts) {
    prompts.DriveDialog([](QDialog& progress) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return !progress.isVisible(); })) << "the progress never ended";
    });
}

class Road1LadderToPlcTest : public ::testing::Test {
protected:
    // Walks from the newest shown prompt backwards to the latest message box; returns an empty
    // string if none was shown.
    QString LastMessage() const {
        for (qsizetype i = prompts.Shown().size() - 1; i >= 0; --i)
            if (prompts.Shown()[i].kind == ShownPrompt::Kind::MessageBox)
                return prompts.Shown()[i].text;
        return QString();
    }
    // These three helpers read the simulator's state at the moment of the call, with no waiting.
    uint16_t Register(int wire) { return link.Sim().state().modbus.reg(Tables::HoldingRegisters, wire); }
    int32_t Counter32(int wire) { return link.Sim().state().modbus.counter32(wire); }
    bool Coil(int wire) { return link.Sim().state().modbus.bit(Tables::Coils, wire); }

    // The user table's window from a double click on its entry in the project tree.
    CSymbolTableView* OpenUserTable() {
        // If several tables are not system tables, the last one listed wins; with none, the lookup
        // below is skipped and the helper fails.
        const CSymbolTable* user = nullptr;
        for (const CSymbolTable* table : app.Frame().GetDocument().GetSymbolTables().GetTables())
            if (!table->IsSystem())
                user = table;
        QTreeWidgetItem* entry = user ? app.TreeItem(user->Name()) : nullptr;
        if (!entry) {
            ADD_FAILURE() << "the user table is not in the project tree";
            return nullptr;
        }
        // The double click (the last argument true) opens the table; the result is nullptr if the
        // window in front is not a symbol table view.
        app.ClickTreeItem(*entry, Qt::LeftButton, true);
        return qobject_cast<CSymbolTableView*>(app.ActiveDocument());
    }
    // The editor of the C file titled `title`, opened from the tree entry with a click or a double click; its
    // caret at the start of the text (`atEnd` false) or at its end.
    QWidget* OpenCode(const QString& entryText, bool doubleClick, const QString& title, bool atEnd) {
        QTreeWidgetItem* entry = app.TreeItem(entryText);
        if (!entry) {
            ADD_FAILURE() << entryText.toStdString() << " is not in the project tree";
            return nullptr;
        }
        app.ClickTreeItem(*entry, Qt::LeftButton, doubleClick);
        CCodeView* view = nullptr;
        // Polled because the editor becomes the active document only after events are processed; a
        // front C editor with a different title keeps the wait going.
        const bool shown = ProcessEventsUntil([&] {
            view = qobject_cast<CCodeView*>(app.ActiveDocument());
            return view && view->GetDocument().GetTitle() == title;
        });
        if (!shown) {
            ADD_FAILURE() << "no C editor " << title.toStdString() << " in front";
            return nullptr;
        }
        // Clicking the viewport gives the editor focus, so the Ctrl+Home or Ctrl+End that follows
        // moves this editor's caret.
        QWidget* edit = view->GetEditCtrl().viewport();
        UserInput::Click(UserInput::ScreenPoint(*edit));
        UserInput::Key(atEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
        return edit;
    }
    // The ladder window of the main program in front.
    CLogicProgView* MainProgramView() {
        // The ladder view in front is reused only when it shows the head unit, the main program;
        // otherwise the main program is opened again and the new front view is taken.
        CLogicProgView* view = LadderSteps::FrontView(app);
        if (!view || view->GetUnit() != Code().GetProgramUnits().GetUnits().GetHead()) {
            ProjectSteps::OpenMainProgram(app);
            view = LadderSteps::FrontView(app);
        }
        return view;
    }
    QStringList MainRungs() { return LadderSteps::Rungs(*Code().GetProgramUnits().GetUnits().GetHead()); }
    // The rungs as typed, with X0 shown by its symbol once it has one and the call of the user instruction in
    // the last of the new unit's four networks.
    static QStringList TypedRungs(int userInstId) {
        // For example, with id 5 the result is kRungs with X0 shown as 启动 in the first rung, plus
        // "LD(X1) #5", four rungs in place of the empty fourth.
        QStringList rungs = kRungs;
        rungs[0].replace(QStringLiteral("X0"), QStringLiteral("启动"));
        return rungs + QStringList{QStringLiteral("LD(X1) #%1").arg(userInstId)};
    }
    // nullptr until a user instruction named TWICE exists.
    const CUserInst* Twice() const { return Code().GetUserCode().UserInsts().FindByName(QStringLiteral("TWICE")); }
    void ExpectSymbolStart() const {
        const CSymbolNode* symbol =
            app.Frame().GetDocument().GetSymbolTables().FindSymbolByName(QStringLiteral("启动"));
        ASSERT_NE(symbol, nullptr) << "no symbol 启动";
        EXPECT_EQ(symbol->Addr(), QStringLiteral("X0"));
    }
    // Dereferenced without a check; the code extension is expected once the frame exists.
    CodeProjectExtension& Code() const { return *app.Frame().GetCodeExtension(); }
    // Empty bytes when the project has no USER.C, so the contains checks fail instead of crashing.
    QByteArray UserSourceBytes() const {
        const CCodeProg* file = Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
        return file ? file->Source().Bytes() : QByteArray();
    }
    // The placeholder text makes a failing expectation print something readable when TWICE is
    // missing.
    QByteArray UserInstBytes() const { return Twice() ? Twice()->Source().Bytes() : QByteArray("(no TWICE)"); }

    static void TypeCell(CSymbolGridCtrl& grid, int row, int column, const QString& text) {
        TypeIntoCell(grid, grid.model()->index(row, column), text);
    }

    // Members are built in declaration order and destroyed in reverse, so app, which is given
    // folder, goes down before the prompts, the link and the folder.
    E2eProgramFolder folder;
    SimulatedPlcLink link{SimulatedPlcLink::Kind::Tcp, PlcSteps::StoppedPlc(kQx316MrId),
                          SimulatedPlcLink::Folder::Current};
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app{folder};
    Road road;
};

TEST_F(Road1LadderToPlcTest, FromANewProjectToThePlcAndBack) {
    // Non-ASCII names for the project, the data file and the upload target exercise saving, the
    // recent list and the file dialogs with Chinese paths.
    const QString project = folder.WorkPath(QStringLiteral("灌装线一号.szp"));
    const QString data = folder.WorkPath(QStringLiteral("数据.csv"));
    const QString uploaded = folder.WorkPath(QStringLiteral("灌装线一号-上载.szp"));
    // The same password is set when allowing the upload and given again when uploading.
    const QString password = QStringLiteral("fill42");
    QByteArray saved;
    QList<ProjectSections::Section> savedSections;
    QStringList typed;
    CLogicProgView* view = nullptr;
    PackageReader package;
    // False when the document has no monitor at all, not only when it has stopped.
    const auto monitoring = [&] {
        const OnlineMonitor* monitor = app.Frame().GetDocument().GetMonitor();
        return monitor && monitor->IsRunning();
    };
    // Green inside the element's own rectangle of the viewport as drawn now.
    const auto drawnGreen = [&](const QString& operand) {
        // Looks up the element by its operand in network 1 and grabs the viewport at the moment of
        // the call; a missing element counts as not green.
        CLadderNode* element = LadderSteps::Element(*view, 1, operand);
        return element && ScreenChecks::HasPixel(view->viewport()->grab().toImage(), ScreenChecks::IsGreen,
                                                 LadderSteps::ViewportRect(*view, *element));
    };

    // Converted to std::string only for failure messages.
    const auto watched = [&](const QString& address) { return PlcSteps::WatchedValue(app, address).toStdString(); };
    // Both watched bits show this value.
    const auto watchShows = [&](const QString& value) {
        return PlcSteps::WatchedValue(app, QStringLiteral("X0")) == value &&
               PlcSteps::WatchedValue(app, QStringLiteral("Y0")) == value;
    };

    road.Step("start", [&] {
        ASSERT_TRUE(app.Started());
        // Wide enough for the coils at the right rail, high enough for all networks.
        app.Frame().resize(1280, 900);
    });
    road.Step("new project on QX3-16MR", [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR")); });
    road.Step("the main program in its ladder window", [&] {
        view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr) << "no ladder window in front";
        EXPECT_EQ(view->GetUnit(), Code().GetProgramUnits().GetUnits().GetHead());
        const QImage shown = RoadApp::Screenshot(*view, QStringLiteral("ladder-new"));
        EXPECT_TRUE(ScreenChecks::HasInk(shown)) << "the ladder window shows nothing";
    });
    road.Step("type LD X0, OUT Y0; LD M0, OUT T0 K10; LD T0, OUT Y1 into three of its four networks", [&] {
        // The view is fetched again for each network, reopening the main program if another window
        // came to the front; the loop stops at the first failure.
        for (int i = 0; i < kTypedNetworks.size() && !HasFailure(); ++i) {
            view = MainProgramView();
            ASSERT_NE(view, nullptr);
            LadderSteps::TypeRung(*view, i + 1, kTypedNetworks[i]);
        }
        // Three typed networks plus the empty fourth.
        EXPECT_EQ(MainRungs(), kRungs + QStringList{QString()});
    });
    road.Step("symbol 启动 for X0 in the user table", [&] {
        CSymbolTableView* table = OpenUserTable();
        ASSERT_NE(table, nullptr) << "no symbol table window";
        // Row 0 gets its address before its symbol.
        TypeCell(*table->GetGrid(), 0, SymbolTableModel::AddressColumn, QStringLiteral("X0"));
        TypeCell(*table->GetGrid(), 0, SymbolTableModel::SymbolColumn, QStringLiteral("启动"));
    });
    road.Step("a function in USER.C and a user instruction that calls it", [&] {
        // The tree entry text comes from the string resource; a single click opens USER.C with the
        // caret at the end, so the function is appended.
        QWidget* user = OpenCode(PromptPort::LoadString(kUserSourceEntry), false, QStringLiteral("USER.C"), true);
        ASSERT_NE(user, nullptr);
        UserInput::Type(QStringLiteral("\nint Twice(int x) { return 2 * x; }\n"));
        ProjectSteps::NewUserInstruction(app, prompts, QStringLiteral("TWICE"));
        ASSERT_NE(Twice(), nullptr);
        // The declaration above the skeleton, the call inside its block: the skeleton ends with the block's
        // closing brace and the function's.
        QWidget* inst = OpenCode(QStringLiteral("TWICE:"), true, QStringLiteral("TWICE"), false);
        ASSERT_NE(inst, nullptr);
        // The caret is at the start of the text, which is why the later check uses startsWith.
        UserInput::Type(QStringLiteral("int Twice(int x);\n"));
        // Ctrl+End, two Ups and Home leave the caret at the start of the block's closing-brace
        // line, so the call lands inside the block.
        UserInput::Key(Qt::Key_End, Qt::ControlModifier);
        UserInput::Key(Qt::Key_Up);
        UserInput::Key(Qt::Key_Up);
        UserInput::Key(Qt::Key_Home);
        UserInput::Type(QStringLiteral("Twice(2);\n"));
    });
    road.Step("a network that calls TWICE", [&] {
        view = MainProgramView();
        ASSERT_NE(view, nullptr);
        // Network 4 is the one left empty before; "TWICE" is typed as an instruction by its name.
        LadderSteps::TypeRung(*view, 4, {QStringLiteral("LD X1"), QStringLiteral("TWICE")});
        typed = MainRungs();
        // typed is kept for the comparison after the project is reopened.
        EXPECT_EQ(typed, TypedRungs(Twice()->GetId()));
        const QImage shown = RoadApp::Screenshot(*view, QStringLiteral("ladder-typed"));
        EXPECT_TRUE(ScreenChecks::HasInk(shown)) << "the ladder window shows nothing";
    });
    road.Step("allow the upload", [&] { PlcSteps::AllowUpload(app, prompts, password); });
    road.Step("watch X0, Y0 and M1", [&] {
        // M1 is watched here so that the write-back step can see it turn on.
        PlcSteps::WatchAddresses(app, {QStringLiteral("X0"), QStringLiteral("Y0"), QStringLiteral("M1")});
    });
    road.Step("save as a Chinese name", [&] {
        ProjectSteps::SaveAs(app, prompts, project);
        // The file bytes and document sections saved here are the reference for the reopen, upload
        // and exit steps.
        saved = ReadFileBytes(project);
        savedSections = ProjectSections::Of(app.Frame().GetDocument());
        ExpectSymbolStart();
        EXPECT_TRUE(UserSourceBytes().contains("int Twice(int x) { return 2 * x; }"));
        EXPECT_TRUE(UserInstBytes().startsWith("int Twice(int x);\n")) << UserInstBytes().toStdString();
        EXPECT_TRUE(UserInstBytes().contains("Twice(2);\n")) << UserInstBytes().toStdString();
    });
    road.Step("close", [&] { ProjectSteps::Close(app); });
    road.Step("open again from the recent list", [&] {
        // The recent list is clicked by file name alone.
        ASSERT_TRUE(app.ClickRecentFile(QStringLiteral("灌装线一号.szp")));
        ASSERT_TRUE(app.Frame().IsProjectLoaded());
        EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("灌装线一号.szp"));
        EXPECT_EQ(app.Frame().GetDocument().GetCurrentModel()->Name, QStringLiteral("QX3-16MR"));
        ExpectSymbolStart();
        EXPECT_TRUE(UserSourceBytes().contains("int Twice(int x) { return 2 * x; }"));
        EXPECT_TRUE(UserInstBytes().contains("Twice(2);\n"));
        // Opening must not rewrite the file on disk.
        EXPECT_EQ(ReadFileBytes(project), saved);
    });
    road.Step("the main program's window shows the same networks", [&] {
        ProjectSteps::OpenMainProgram(app);
        view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(MainRungs(), typed);
        const QImage shown = RoadApp::Screenshot(*view, QStringLiteral("ladder-reopened"));
        EXPECT_TRUE(ScreenChecks::HasInk(shown)) << "the ladder window shows nothing";
    });
    road.Step("the IL listing", [&] {
        const QStringList lines = PlcSteps::RunBuild(app, BuildCommands::kBuildListing);
        const QString path = BuildPaths::Of(app.Frame().GetDocument()).listing;
        // The expected line is the resource text with %s replaced by the listing path.
        EXPECT_TRUE(lines.contains(PromptPort::LoadString(kListingWritten).replace(QStringLiteral("%s"), path)))
            << lines.join(u'\n').toStdString();
        // The timer as the listing writes it, the symbol as its address, the user instruction by its name.
        const QString listing = QString::fromLatin1(ReadFileBytes(path)).simplified();
        // simplified() collapses whitespace, so line breaks and indentation in the listing don't
        // matter; the listing shows X0 by its address, not as 启动.
        for (const char* line : {"LD X0 OUT Y0", "LD M0 TMR T0 K10", "LD T0 OUT Y1", "LD X1 TWICE"})
            EXPECT_TRUE(listing.contains(QLatin1String(line))) << line << " not in " << listing.toStdString();
    });
    road.Step("build", [&] {
        const QStringList lines = PlcSteps::Build(app);
        const std::string all = lines.join(u'\n').toStdString();
        const BuildPaths paths = BuildPaths::Of(app.Frame().GetDocument());
        EXPECT_TRUE(lines.contains(PromptPort::LoadString(kBuildStarted))) << all;
        EXPECT_TRUE(
            lines.contains(PromptPort::LoadString(kCSourceWritten).replace(QStringLiteral("%s"), paths.cSource)))
            << all;
        EXPECT_TRUE(
            lines.contains(PromptPort::LoadString(kPackageWritten).replace(QStringLiteral("%s"), paths.package)))
            << all;
        EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << all;
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("error"), Qt::CaseInsensitive)) << all;
        // Only the package extension is checked here; the next line reads the package so the
        // download step can compare sections.
        EXPECT_TRUE(paths.package.endsWith(QStringLiteral(".szd")));
        ASSERT_TRUE(package.Read(PlcSteps::PackagePath(app))) << "no package at " << paths.package.toStdString();
    });
    road.Step("download over TCP and run", [&] {
        PlcSteps::Download(app, prompts, true);
        const plcsim::PlcState plc = link.Sim().state();
        // Each entry pairs the section type the PLC receives with the slot of the package header
        // that holds it.
        const struct {
            int type;
            int slot;
        } sections[] = {{PlcSteps::kImageSectionType, PackageHeader::ProgramImage},
                        {PlcSteps::kConfigSectionType, PackageHeader::ConfigBlock},
                        {PlcSteps::kArchiveSectionType, PackageHeader::ProjectArchive}};
        // Every section the package holds (the archive only when the project allows an upload).
        for (const auto& section : sections) {
            // A slot of size 0 was never sent, so there is nothing to compare.
            if (package.Header()[section.slot].Size == 0)
                continue;
            const plcsim::ReceivedSection* received = plc.section(section.type);
            ASSERT_NE(received, nullptr) << "section " << section.type << " never arrived";
            EXPECT_EQ(received->checksum, package.Header()[section.slot].Sum) << "section " << section.type;
            // Compares the bytes that arrived with the same number of bytes from the start of the
            // package's section.
            EXPECT_EQ(received->bytes, package.Section(section.slot).first(received->size)) << section.type;
        }
        EXPECT_EQ(plc.runState, 0) << "the PLC was not started";
    });
    road.Step("start monitoring: nothing is on", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(ProcessEventsUntil(monitoring)) << "the monitor never started";
        // Some cycles have passed once the PLC was answered a few more requests.
        const int requests = link.Sim().log().size();
        // Four more answered requests after the monitor starts means it has polled, so the "off"
        // checks below see real data.
        ASSERT_TRUE(ProcessEventsUntil([&] { return link.Sim().log().size() >= requests + 4; }));
        // The contact is found by 启动 because the view shows X0 by its symbol.
        EXPECT_FALSE(drawnGreen(QStringLiteral("启动")));
        EXPECT_FALSE(drawnGreen(QStringLiteral("Y0")));
        EXPECT_TRUE(ProcessEventsUntil([&] { return watchShows(QStringLiteral("OFF")); }))
            << "the watch grid shows X0 " << watched(QStringLiteral("X0")) << " and Y0 "
            << watched(QStringLiteral("Y0"));
    });
    road.Step("X0 and Y0 on in the PLC: drawn green", [&] {
        link.Sim().update([](plcsim::PlcState& s) {
            // X0 is a discrete input and Y0 a coil; both are set in a single update.
            s.modbus.setBit(Tables::DiscreteInputs, kX0, true);
            s.modbus.setBit(Tables::Coils, kY0, true);
        });
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return drawnGreen(QStringLiteral("启动")) && drawnGreen(QStringLiteral("Y0"));
        })) << "the view never drew X0 and Y0 on";
        // The same grabbed image serves the Y1 check below, so that check sees the frame in which
        // X0 and Y0 were green.
        const QImage shown = RoadApp::Screenshot(*view->viewport(), QStringLiteral("ladder-monitor"));
        // The whole window as a user sees it while monitoring (the README's picture).
        RoadApp::Screenshot(app.Frame(), QStringLiteral("frame-monitor"));
        CLadderNode* y1 = LadderSteps::Element(*view, 3, QStringLiteral("Y1"));
        ASSERT_NE(y1, nullptr);
        EXPECT_FALSE(ScreenChecks::HasPixel(shown, ScreenChecks::IsGreen, LadderSteps::ViewportRect(*view, *y1)))
            << "Y1 is off but drawn green";
    });
    road.Step("the watch grid shows X0 and Y0 on", [&] {
        EXPECT_TRUE(ProcessEventsUntil([&] { return watchShows(QStringLiteral("ON")); }))
            << "the watch grid shows X0 " << watched(QStringLiteral("X0")) << " and Y0 "
            << watched(QStringLiteral("Y0"));
    });
    road.Step("force M0 on from the ladder window", [&] {
        // Checks that M0 starts off, so the force is what turns it on.
        EXPECT_FALSE(link.Sim().state().modbus.bit(Tables::Coils, kM0));
        PlcSteps::ForceFromView(app, *view, QStringLiteral("M0"), true);
        // Waits for the answered write request, then checks the resulting state.
        EXPECT_TRUE(ProcessEventsUntil([&] { return CoilWritten(link.Sim(), kM0); })) << "no write of M0 came";
        EXPECT_TRUE(link.Sim().state().modbus.bit(Tables::Coils, kM0)) << "M0 is not on in the PLC";
    });
    road.Step("stop monitoring", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStopMonitor));
        // Checked right after the command, with no wait.
        EXPECT_FALSE(monitoring());
    });
    road.Step("upload into a new file: it opens holding what was saved", [&] {
        PlcSteps::Upload(app, prompts, password, uploaded);
        // The uploaded archive must be byte for byte the saved project.
        EXPECT_EQ(ReadFileBytes(uploaded), saved) << "the uploaded file differs from the saved one";
        const QList<ProjectSections::Section> opened = ProjectSections::Of(app.Frame().GetDocument());
        // The sizes are asserted first, so the indexed comparison below stays within both lists.
        ASSERT_EQ(opened.size(), savedSections.size());
        for (qsizetype i = 0; i < savedSections.size(); ++i)
            EXPECT_TRUE(opened[i].bytes == savedSections[i].bytes)
                << "the " << savedSections[i].name.toStdString() << " differ";
        EXPECT_EQ(app.Frame().windowTitle(), QFileInfo(uploaded).fileName());
        EXPECT_NE(app.ActiveDocument(), nullptr) << "no program window after the upload";
    });
    // The PLC data commands sit in the menu of a document window.
    road.Step("a document window in front", [&] { ASSERT_NE(OpenUserTable(), nullptr); });
    road.Step("monitoring again", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(ProcessEventsUntil(monitoring)) << "the monitor never started";
    });
    road.Step("read M, S, C and D ranges into a file while monitoring: M0 as forced", [&] {
        // Values are put in the PLC before the read so the file can be checked against ValueOfS,
        // ValueOfC, ValueOfC32 and ValueOfD.
        SetRangeValues(link.Sim(), false);
        FillRangesAndWait(prompts, kReadFields, kAllRanges, data);
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kReadPlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kReadDone));
        QByteArray expected;
        for (int n = 0; n < 10; ++n)
            expected += Line("M", n, n == 0 ? 1 : 0);
        for (int n = 0; n < 10; ++n)
            expected += Line("S", n, ValueOfS(n) ? 1 : 0);
        for (int n = 0; n < 10; ++n)
            expected += Line("C", n, ValueOfC(n));
        for (int n = 200; n <= 205; ++n)
            expected += Line("C", n, ValueOfC32(n));
        for (int n = 0; n < 100; ++n)
            expected += Line("D", n, ValueOfD(n));
        EXPECT_EQ(ReadFileBytes(data), expected);
        // The read must leave monitoring running.
        EXPECT_TRUE(ProcessEventsUntil(monitoring)) << "the read did not start monitoring again";
    });
    road.Step("write the file back with M1 on: the watch grid shows M1 on", [&] {
        // M1 must show OFF first, so the later ON comes from the written file.
        EXPECT_TRUE(ProcessEventsUntil([&] { return watched(QStringLiteral("M1")) == "OFF"; }))
            << "the watch grid shows M1 " << watched(QStringLiteral("M1"));
        SetRangeValues(link.Sim(), true);
        QByteArray edited = ReadFileBytes(data);
        // The file uses CRLF lines, so the whole line is matched; the other lines are written back
        // as read.
        edited.replace("M1,0\r\n", "M1,1\r\n");
        WriteFileBytes(data, edited);
        // The write takes only a file dialog, with no range dialog.
        prompts.AnswerFileDialog(data);
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kWritePlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kWriteBackDone));
        // M0 stays on because the file carries it as "M0,1".
        EXPECT_TRUE(Coil(kM0));
        EXPECT_TRUE(Coil(kM0 + 1));
        for (int n = 0; n < 10; ++n) {
            ASSERT_EQ(Coil(kS0 + n), ValueOfS(n)) << "S" << n;
            ASSERT_EQ(Register(kC0 + n), static_cast<uint16_t>(ValueOfC(n))) << "C" << n;
        }
        for (int n = 200; n <= 205; ++n)
            ASSERT_EQ(Counter32(kC0 + n), ValueOfC32(n)) << "C" << n;
        for (int n = 0; n < 100; ++n)
            ASSERT_EQ(Register(kD0 + n), static_cast<uint16_t>(ValueOfD(n))) << "D" << n;
        EXPECT_TRUE(ProcessEventsUntil([&] { return watched(QStringLiteral("M1")) == "ON"; }))
            << "the watch grid shows M1 " << watched(QStringLiteral("M1"));
    });
    road.Step("clear the C and D ranges: the C ranges read 0", [&] {
        // D100 is set just outside the cleared D0-D99 to check that the clear stops at the range
        // end.
        link.Sim().update([](plcsim::PlcState& s) { s.modbus.setReg(Tables::HoldingRegisters, kD0 + 100, 4321); });
        FillRangesAndWait(prompts, kClearFields, kCAndDRanges, QString());
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kClearPlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kClearDone));
        for (int n = 0; n < 100; ++n)
            ASSERT_EQ(Register(kD0 + n), 0) << "D" << n;
        EXPECT_EQ(Register(kD0 + 100), 4321);
        // M is left out of the clear ranges, so M1 keeps the value from the write-back.
        EXPECT_TRUE(Coil(kM0 + 1)) << "M1 was cleared too";

        // Reads only the C ranges into the same data file, replacing the earlier contents.
        FillRangesAndWait(prompts, kReadFields, kCRanges, data);
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kReadPlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kReadDone));
        QByteArray zeros;
        for (int n = 0; n < 10; ++n)
            zeros += Line("C", n, 0);
        for (int n = 200; n <= 205; ++n)
            zeros += Line("C", n, 0);
        EXPECT_EQ(ReadFileBytes(data), zeros);
    });
    road.Step("exit", [&] {
        // The prompt count is taken before exit; any new question would raise it.
        const qsizetype shown = prompts.Shown().size();
        app.Exit();
        EXPECT_EQ(prompts.Shown().size(), shown) << "a question came up at exit";
        EXPECT_TRUE(folder.Read(QStringLiteral("config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(folder.RegistryFile())).contains(QStringLiteral("灌装线一号.szp")));
        // Exiting must leave the saved project file unchanged.
        EXPECT_EQ(ReadFileBytes(project), saved);
    });
}

} // namespace
