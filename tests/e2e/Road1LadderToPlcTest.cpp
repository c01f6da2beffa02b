// Road 1: from a new project to the PLC and back, as far as the frame carries it: the project under a Chinese
// name through save, close and the recent list, its user symbol, the PLC data read into a file, written back
// and cleared on the simulated PLC over TCP, and the exit with what it leaves behind.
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
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMainFrame.h"
#include "shell/PlcDataCommands.h"
#include "shell/ProjectContentCommands.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

using Tables = plcsim::ModbusTables;

constexpr int kUserInstFolder = 701;
constexpr int kUserSourceEntry = 703;
constexpr int kUserInstName = 1249;
constexpr int kReadDone = 831;
constexpr int kWriteBackDone = 834;
constexpr int kClearDone = 837;
// The range fields of the read and clear tools in M, S, 16-bit C, 32-bit C, D order; a range ending where it
// starts is left out.
const std::array<int, 10> kReadFields{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
const std::array<int, 10> kClearFields{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
const QStringList kD0ToD99{"0", "0", "0", "0", "0", "0", "200", "200", "0", "99"};

int16_t ValueOfD(int n) {
    return static_cast<int16_t>(n % 3 == 0 ? -(n * 11) : n * 7 + 1);
}

// The user steps of the data tools: fill the ranges, press OK, let the progress run to its end.
void FillRangesAndWait(ScriptedPrompts& prompts, const std::array<int, 10>& fields, const QString& file) {
    prompts.DriveDialog([fields](QDialog& dialog) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            RoadDialog::Type(dialog, fields[i], kD0ToD99[static_cast<qsizetype>(i)]);
        RoadDialog::Press(dialog, IDOK);
    });
    if (!file.isEmpty())
        prompts.AnswerFileDialog(file);
}

void WaitForProgress(ScriptedPrompts& prompts) {
    prompts.DriveDialog([](QDialog& progress) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return !progress.isVisible(); })) << "the progress never ended";
    });
}

class Road1LadderToPlcTest : public ::testing::Test {
protected:
    QString LastMessage() const {
        for (qsizetype i = prompts.Shown().size() - 1; i >= 0; --i)
            if (prompts.Shown()[i].kind == ShownPrompt::Kind::MessageBox)
                return prompts.Shown()[i].text;
        return QString();
    }
    uint16_t RegisterD(int n) { return link.Sim().state().modbus.reg(Tables::HoldingRegisters, n); }

    // The user table's window from a double click on its entry in the project tree.
    CSymbolTableView* OpenUserTable() {
        const CSymbolTable* user = nullptr;
        for (const CSymbolTable* table : app.Frame().GetDocument().GetSymbolTables().GetTables())
            if (!table->IsSystem())
                user = table;
        QTreeWidgetItem* entry = user ? app.TreeItem(user->Name()) : nullptr;
        if (!entry) {
            ADD_FAILURE() << "the user table is not in the project tree";
            return nullptr;
        }
        app.ClickTreeItem(*entry, Qt::LeftButton, true);
        return qobject_cast<CSymbolTableView*>(app.ActiveDocument());
    }
    // Types at the end of the C editor titled `title`, opened from the tree entry with a click or a double click.
    void AppendCode(const QString& entryText, bool doubleClick, const QString& title, const QString& code) {
        QTreeWidgetItem* entry = app.TreeItem(entryText);
        ASSERT_NE(entry, nullptr) << entryText.toStdString() << " is not in the project tree";
        app.ClickTreeItem(*entry, Qt::LeftButton, doubleClick);
        CCodeView* view = nullptr;
        ProcessEventsUntil([&] {
            view = qobject_cast<CCodeView*>(app.ActiveDocument());
            return view && view->GetDocument().GetTitle() == title;
        });
        ASSERT_NE(view, nullptr) << "no C editor " << title.toStdString() << " in front";
        ASSERT_EQ(view->GetDocument().GetTitle(), title) << "no C editor " << title.toStdString() << " in front";
        QWidget* edit = view->GetEditCtrl().viewport();
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        TypeText(edit, code);
    }
    void ExpectSymbolStart() const {
        const CSymbolNode* symbol =
            app.Frame().GetDocument().GetSymbolTables().FindSymbolByName(QStringLiteral("启动"));
        ASSERT_NE(symbol, nullptr) << "no symbol 启动";
        EXPECT_EQ(symbol->Addr(), QStringLiteral("X0"));
    }
    CodeProjectExtension& Code() const { return *app.Frame().GetCodeExtension(); }
    QByteArray UserSourceBytes() const {
        const CCodeProg* file = Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
        return file ? file->Source().Bytes() : QByteArray();
    }
    QByteArray UserInstBytes() const {
        const CUserInst* inst = Code().GetUserCode().UserInsts().FindByName(QStringLiteral("TWICE"));
        return inst ? inst->Source().Bytes() : QByteArray("(no instruction TWICE)");
    }

    static void TypeCell(CSymbolGridCtrl& grid, int row, int column, const QString& text) {
        grid.setCurrentIndex(grid.model()->index(row, column));
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr) << "no editor in row " << row << " column " << column;
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    E2eProgramFolder folder;
    SimulatedPlcLink link{SimulatedPlcLink::Kind::Tcp, plcsim::PlcState::running(), SimulatedPlcLink::Folder::Current};
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app{folder};
    Road road;
};

TEST_F(Road1LadderToPlcTest, FromANewProjectToThePlcAndBack) {
    const QString project = folder.WorkPath(QStringLiteral("灌装线一号.szp"));
    const QString data = folder.WorkPath(QStringLiteral("数据.csv"));
    QByteArray saved;

    road.Step("start", [&] { ASSERT_TRUE(app.Started()); });
    road.Step("new project on QX3-16MR", [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR")); });
    road.Step("the main program in its ladder window", [&] {
        auto* view = qobject_cast<CLogicProgView*>(app.ActiveDocument());
        ASSERT_NE(view, nullptr) << "no ladder window in front";
        EXPECT_EQ(view->GetUnit(), Code().GetProgramUnits().GetUnits().GetHead());
        const QImage shown = RoadApp::Screenshot(*view, QStringLiteral("ladder-new"));
        EXPECT_TRUE(ScreenChecks::HasInk(shown)) << "the ladder window shows nothing";
    });
    road.Step("symbol 启动 for X0 in the user table", [&] {
        CSymbolTableView* view = OpenUserTable();
        ASSERT_NE(view, nullptr) << "no symbol table window";
        TypeCell(*view->GetGrid(), 0, SymbolTableModel::AddressColumn, QStringLiteral("X0"));
        TypeCell(*view->GetGrid(), 0, SymbolTableModel::SymbolColumn, QStringLiteral("启动"));
    });
    road.Step("a function in USER.C and a user instruction that calls it", [&] {
        AppendCode(PromptPort::LoadString(kUserSourceEntry), false, QStringLiteral("USER.C"),
                   QStringLiteral("\nint Twice(int x) { return 2 * x; }\n"));
        prompts.DriveDialog([](QDialog& dialog) {
            RoadDialog::Type(dialog, kUserInstName, QStringLiteral("TWICE"));
            RoadDialog::Press(dialog, IDOK);
        });
        QTreeWidgetItem* folder = app.TreeItem(PromptPort::LoadString(kUserInstFolder));
        ASSERT_NE(folder, nullptr);
        ASSERT_TRUE(app.ChooseContextEntry([&] { app.ClickTreeItem(*folder, Qt::RightButton); },
                                           ProjectContentCommands::kNewUserInst));
        AppendCode(QStringLiteral("TWICE:"), true, QStringLiteral("TWICE"),
                   QStringLiteral("\nint TwiceOfTwo(void) { return Twice(2); }\n"));
        ASSERT_NE(Code().GetUserCode().UserInsts().FindByName(QStringLiteral("TWICE")), nullptr);
    });
    road.Step("save as a Chinese name", [&] {
        ProjectSteps::SaveAs(app, prompts, project);
        saved = ReadFileBytes(project);
        ExpectSymbolStart();
        EXPECT_TRUE(UserSourceBytes().contains("int Twice(int x) { return 2 * x; }"));
        EXPECT_TRUE(UserInstBytes().contains("return Twice(2);"));
    });
    road.Step("close", [&] { ProjectSteps::Close(app); });
    road.Step("open again from the recent list", [&] {
        ASSERT_TRUE(app.ClickRecentFile(QStringLiteral("灌装线一号.szp")));
        ASSERT_TRUE(app.Frame().IsProjectLoaded());
        EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("灌装线一号.szp"));
        EXPECT_EQ(app.Frame().GetDocument().GetCurrentModel()->Name, QStringLiteral("QX3-16MR"));
        ExpectSymbolStart();
        EXPECT_TRUE(UserSourceBytes().contains("int Twice(int x) { return 2 * x; }"));
        EXPECT_TRUE(UserInstBytes().contains("return Twice(2);"));
        EXPECT_EQ(ReadFileBytes(project), saved);
    });
    road.Step("the main program's window opens from the tree", [&] { ProjectSteps::OpenMainProgram(app); });
    // The PLC data commands sit in the menu of a document window.
    road.Step("a document window in front", [&] { ASSERT_NE(OpenUserTable(), nullptr); });
    road.Step("read D0-D99 into a file", [&] {
        link.Sim().update([](plcsim::PlcState& s) {
            for (int n = 0; n < 100; ++n)
                s.modbus.setReg(Tables::HoldingRegisters, n, static_cast<uint16_t>(ValueOfD(n)));
        });
        FillRangesAndWait(prompts, kReadFields, data);
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kReadPlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kReadDone));
        QByteArray expected;
        for (int n = 0; n < 100; ++n)
            expected += "D" + QByteArray::number(n) + "," + QByteArray::number(ValueOfD(n)) + "\r\n";
        EXPECT_EQ(ReadFileBytes(data), expected);
    });
    road.Step("write the file back", [&] {
        link.Sim().update([](plcsim::PlcState& s) {
            for (int n = 0; n < 100; ++n)
                s.modbus.setReg(Tables::HoldingRegisters, n, 0);
        });
        prompts.AnswerFileDialog(data);
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kWritePlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kWriteBackDone));
        for (int n = 0; n < 100; ++n)
            ASSERT_EQ(RegisterD(n), static_cast<uint16_t>(ValueOfD(n))) << "D" << n;
    });
    road.Step("clear the range", [&] {
        link.Sim().update([](plcsim::PlcState& s) { s.modbus.setReg(Tables::HoldingRegisters, 100, 4321); });
        FillRangesAndWait(prompts, kClearFields, QString());
        WaitForProgress(prompts);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.ClickMenuCommand(PlcDataCommands::kClearPlcUserData));
        EXPECT_EQ(LastMessage(), PromptPort::LoadString(kClearDone));
        for (int n = 0; n < 100; ++n)
            ASSERT_EQ(RegisterD(n), 0) << "D" << n;
        EXPECT_EQ(RegisterD(100), 4321);
    });
    road.Step("exit", [&] {
        const qsizetype shown = prompts.Shown().size();
        app.Exit();
        EXPECT_EQ(prompts.Shown().size(), shown) << "a question came up at exit";
        EXPECT_TRUE(folder.Read(QStringLiteral("config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(folder.RegistryFile())).contains(QStringLiteral("灌装线一号.szp")));
        EXPECT_EQ(ReadFileBytes(project), saved);
    });
}

} // namespace
