// Road 8: a rename or a delete follows the operands that use the name. A symbol renamed, cleared or moved to another
// address in the user table (its name's uses go with it, its address's stay), renamed by a CSV import or deleted with
// its row, and a subroutine renamed, given another label, turned into an interrupt program or deleted, each in the
// three display modes, each through the table, the tree's menu or the unit's dialog as a user does it: right after the
// change the ladder windows hold what the windows of a project made fresh with the names the change left hold; saved
// and opened again, every operand of every unit (open, closed, locked) reads as in that fresh project; and the project
// builds into its package wherever its calls still name a subroutine. A name that would take what names something else
// is refused in its dialog, and undo after a rename brings back no name that names nothing.
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CIntProgType.h"
#include "project/CLadderNodeVerify.h"
#include "project/CProjectManager.h"
#include "project/NameCapture.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RenameRoad.h"
#include "tests/e2e/RenameScene.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeldImage.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TabDrag.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

constexpr int kBuildFailed = 659;
constexpr int kAliasEdit = 1045;
constexpr int kTypeCombo = 1047;
constexpr int kAddressCombo = 1054;
constexpr int kInterruptProgram = 568;

enum class Change {
    SymbolRenamed,
    SymbolCleared,
    SymbolMoved,
    SymbolImported,
    RowDeleted,
    SubroutineRenamed,
    LabelChanged,
    TurnedIntoInterrupt,
    SubroutineDeleted
};

struct Case {
    unsigned mode; // the toolbar's display command
    Change change;
};

// "SymbolRenamed_ShowingSymbols": the change, then the display mode.
std::string NameOf(const Case& c) {
    static const char* const kModes[] = {"Symbols", "Addresses", "Both"};
    static const char* const kChanges[] = {"SymbolRenamed",  "SymbolCleared",       "SymbolMoved",
                                           "SymbolImported", "RowDeleted",          "SubroutineRenamed",
                                           "LabelChanged",   "TurnedIntoInterrupt", "SubroutineDeleted"};
    return std::string(kChanges[int(c.change)]) + "_Showing" + kModes[c.mode - SettingsCommands::kShowSymbols];
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << NameOf(c);
}

std::vector<Case> EveryChangeInEveryMode() {
    std::vector<Case> cases;
    for (const unsigned mode :
         {SettingsCommands::kShowSymbols, SettingsCommands::kShowAddresses, SettingsCommands::kShowBoth})
        for (int change = 0; change <= int(Change::SubroutineDeleted); ++change)
            cases.push_back({mode, Change(change)});
    return cases;
}

class Road8RenamesTest : public ::testing::TestWithParam<Case> {};

// The calls of a subroutine that went, or is no longer one, keep what they showed: its name (drawn red), its label,
// or its label alone once the name is gone.
QString KeptCall(unsigned mode) {
    switch (mode) {
    case SettingsCommands::kShowSymbols:
        return u"PUMPS"_s;
    case SettingsCommands::kShowAddresses:
        return u"P0"_s;
    default:
        return u"P0:PUMPS"_s;
    }
}

TEST_P(Road8RenamesTest, TheUsesFollowInEveryWindowUnitAndFileAndTheProjectBuilds) {
    const Case c = GetParam();
    RenameRoad r;
    RenameScene fresh;
    Held changed;
    r.road.Step("the project opened", [&] { r.OpenScene(c.mode, RenameScene(), u"before.szp"_s); });
    r.road.Step("the change", [&] {
        // Symbols are changed in the table's window beside the main program's.
        switch (c.change) {
        case Change::SymbolRenamed:
            r.TypeInTable(0, SymbolTableModel::SymbolColumn, u"START_B"_s);
            fresh.startName = u"START_B"_s;
            break;
        case Change::SymbolCleared:
            r.TypeInTable(0, SymbolTableModel::SymbolColumn, QString());
            fresh.startName.clear();
            break;
        case Change::SymbolMoved:
            r.TypeInTable(0, SymbolTableModel::AddressColumn, u"X5"_s);
            fresh.startAddress = u"X5"_s;
            // Shown as the name, an operand names the symbol wherever it is; shown as the address, it keeps that.
            if (c.mode == SettingsCommands::kShowSymbols)
                fresh.startUse = u"X5"_s;
            break;
        case Change::SymbolImported: {
            CSymbolGridCtrl& grid = r.OpenUserTable();
            const QString csv = r.Work(u"names.csv"_s);
            WriteFileBytes(csv, "X0,START_B,\r\n");
            r.prompts.AnswerFileDialog(csv);
            r.prompts.AnswerMessageBox(IDYES);
            r.ChooseInCellMenu(grid, 3, CSymbolTableView::kImportTable);
            fresh.startName = u"START_B"_s;
            break;
        }
        case Change::RowDeleted:
            r.ChooseInCellMenu(r.OpenUserTable(), 0, CSymbolTableView::kDeleteSymbols);
            fresh.startAddress.clear();
            break;
        case Change::SubroutineRenamed:
            r.ChangeProperties(u"P0:PUMPS"_s, [](QDialog& dialog) {
                RoadDialog::Type(dialog, kAliasEdit, u"PUMPS_B"_s);
                RoadDialog::Press(dialog, IDOK);
            });
            fresh.pumpsName = u"PUMPS_B"_s;
            break;
        case Change::LabelChanged:
            r.ChangeProperties(u"P0:PUMPS"_s, [](QDialog& dialog) {
                ASSERT_TRUE(RoadDialog::Choose(dialog, kAddressCombo, u"P3"_s));
                RoadDialog::Press(dialog, IDOK);
            });
            fresh.pumpsLabel = u"P3"_s;
            fresh.call = u"P3"_s;
            break;
        case Change::TurnedIntoInterrupt: {
            r.ChangeProperties(u"P0:PUMPS"_s, [](QDialog& dialog) {
                ASSERT_TRUE(RoadDialog::Choose(dialog, kTypeCombo, PromptPort::LoadString(kInterruptProgram)));
                RoadDialog::Press(dialog, IDOK);
            });
            const CIntProgType& first = *r.Document().GetConfigCollection().IntProgTypeTable.GetAt(0);
            fresh.pumpsType = CLogicProg::InterruptProgram;
            fresh.pumpsLabel = first.Addr;
            fresh.pumpsName = first.Name;
            fresh.pumpsPeriod = first.Timing ? 1 : 0;
            fresh.call = KeptCall(c.mode);
            break;
        }
        case Change::SubroutineDeleted:
            r.ChooseInTreeMenu(u"P0:PUMPS"_s, ProjectContentCommands::kDeleteProgramUnit);
            fresh.pumpsType = -1;
            fresh.call = KeptCall(c.mode);
            break;
        }
        changed = r.HeldNow(fresh.pumpsLabel);
    });
    r.road.Step("saved and built", [&] {
        ProjectSteps::SaveAs(*r.app, r.prompts, r.Work(u"changed.szp"_s));
        const QStringList lines = PlcSteps::Build(*r.app);
        // Only the calls that kept the name of a subroutine that went are drawn red, and they stop the build.
        const bool red = fresh.call == u"PUMPS"_s;
        EXPECT_EQ(QFileInfo::exists(PlcSteps::PackagePath(*r.app)), !red) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.contains(PromptPort::LoadString(kBuildFailed)), red) << lines.join(u'\n').toStdString();
    });
    QStringList freshTexts;
    r.road.Step("the windows of a project made fresh show the same", [&] {
        ProjectSteps::Close(*r.app);
        r.OpenScene(c.mode, fresh, u"fresh.szp"_s);
        const Held made = r.HeldNow(fresh.pumpsLabel);
        EXPECT_TRUE(changed.main == made.main) << "the main program's window differs";
        ASSERT_EQ(changed.pumps.has_value(), made.pumps.has_value());
        if (made.pumps) {
            EXPECT_TRUE(*changed.pumps == *made.pumps) << "the window of PUMPS differs";
        }
        freshTexts = OperandTexts(r.Frame());
    });
    r.road.Step("the changed project opened again holds the fresh project's operands", [&] {
        r.Reopen(u"changed.szp"_s);
        EXPECT_EQ(OperandTexts(r.Frame()), freshTexts);
    });
}

// A name that would take what names something else, given through its dialog: refused with its message, and the
// project is as it was.
TEST(Road8NamesTest, NamesThatWouldTakeAnotherThingsUsesAreRefused) {
    RenameRoad r;
    r.road.Step("the project opened",
                [&] { r.OpenScene(SettingsCommands::kShowSymbols, RenameScene(), u"before.szp"_s); });
    const auto alias = [&r](const QString& entry, const QString& name) {
        r.ChangeProperties(entry, [name](QDialog& dialog) {
            RoadDialog::Type(dialog, kAliasEdit, name);
            RoadDialog::Press(dialog, IDOK);
        });
    };
    const struct {
        const char* what;
        std::function<void()> attempt;
        int message;
    } cases[] = {
        {"PUMPS aliased M0, an address no symbol names", [&] { alias(u"P0:PUMPS"_s, u"M0"_s); },
         NameCapture::kAliasIsOperand},
        {"MIXER (P1, listed after P0) aliased P0", [&] { alias(u"P1:MIXER"_s, u"P0"_s); },
         NameCapture::kAliasIsUnitLabel},
        {"PUMPS aliased START_A, a symbol's name", [&] { alias(u"P0:PUMPS"_s, u"START_A"_s); },
         NameCapture::kAliasNamesSymbol},
        {"a symbol named PUMPS beside the subroutine PUMPS",
         [&] { r.TypeInTable(3, SymbolTableModel::SymbolColumn, u"PUMPS"_s); }, NameCapture::kSymbolNamesSubroutine},
        {"a user symbol named SM_RUN, as the system symbol of SM0",
         [&] { r.TypeInTable(3, SymbolTableModel::SymbolColumn, u"SM_RUN"_s); }, NameCapture::kSymbolNamesSystemSymbol},
    };
    const QStringList operands = OperandTexts(r.Frame());
    for (const auto& c : cases) {
        r.road.Step(c.what, [&] {
            r.prompts.AnswerMessageBox(IDOK);
            const qsizetype shown = r.prompts.Shown().size();
            c.attempt();
            EXPECT_EQ(r.MessagesSince(shown), QStringList{PromptPort::LoadString(c.message)});
            EXPECT_FALSE(r.Document().IsModified());
            EXPECT_EQ(r.Unit(u"P0"_s)->GetName(), u"PUMPS"_s);
            EXPECT_EQ(r.Unit(u"P1"_s)->GetName(), u"MIXER"_s);
            EXPECT_EQ(r.Document().GetSymbolTables().GetTables().GetTail()->GetNodes().GetAt(3)->Symbol(), QString());
            EXPECT_EQ(OperandTexts(r.Frame()), operands);
        });
    }
}

// Every operand of the unit names what the project holds: none is drawn red.
void ExpectEveryOperandNamesSomething(RenameRoad& r, CLogicProg& unit) {
    const OperandContext context = OperandContextOf(r.Document());
    for (CNetwork* network : unit.GetNetworks())
        for (CLadderNode* node : network->GetDiagram().GetNodes()) {
            int index = 0;
            for (CTextBox* operand : node->GetOperands()) {
                QString text = operand->GetText();
                EXPECT_TRUE(CLadderNodeVerify().VerifyOperand(context, node->GetNodeTypeId(), index++, text))
                    << (unit.GetAddressLabel() + u": "_s + operand->GetText()).toStdString();
            }
        }
}

// An operand typed over in its editor: the element of network `number` whose first operand reads `operand`.
void TypeOverOperand(CLogicProgView& view, int number, const QString& operand, const QString& typed) {
    CLadderNode* element = LadderSteps::Element(view, number, operand);
    ASSERT_NE(element, nullptr) << operand.toStdString();
    ASSERT_NE(LadderSteps::EditOperand(view, *element), nullptr) << "no editor on " << operand.toStdString();
    UserInput::TypeOver(typed + u'\n');
    ASSERT_TRUE(RunUntilIdle());
}

// Networks 1 and 2 selected with the rubber band, dragged from the heading of the first to the one of the second, and
// deleted with the Delete key.
void DeleteFirstTwoNetworks(CLogicProgView& view) {
    CLogicProg& unit = *view.GetUnit();
    view.PaintNow();
    const auto inHeading = [&](int index, int x) {
        return view.ToViewport(CPoint(x, unit.GetNetworkAt(index)->GetDisplayRect().top + 5));
    };
    QWidget* viewport = view.viewport();
    // On the number labels, left of the titles.
    const QPoint from = inHeading(0, 60);
    const QPoint to = inHeading(1, 95);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint& at : {(from + to) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_EQ(unit.GetSelectedNetworks().size(), 2);
    UserInput::Key(Qt::Key_Delete);
    ASSERT_TRUE(RunUntilIdle());
}

// Steps recorded before a rename, in the main program's window and in MIXER's, closed since, undone and redone after
// START_A became START_B and PUMPS became PUMPS_B: the networks they bring back name the renamed things.
TEST(Road8NamesTest, UndoAfterARenameBringsBackNoNameThatNamesNothing) {
    RenameRoad r;
    r.road.Step("the project opened",
                [&] { r.OpenScene(SettingsCommands::kShowSymbols, RenameScene(), u"before.szp"_s); });
    r.road.Step("MIXER's START_A typed over in its window, which is closed then", [&] {
        CLogicProgView* mixer = r.OpenUnit(u"P1:MIXER"_s);
        ASSERT_NE(mixer, nullptr);
        TypeOverOperand(*mixer, 1, u"START_A"_s, u"X7"_s);
        ASSERT_EQ(r.Unit(u"P1"_s)->GetCommandManager().GetUndoCount(), 1);
        qobject_cast<QMdiSubWindow*>(mixer->parentWidget())->close();
        ASSERT_TRUE(ProcessEventsUntil([&] { return r.View(r.Unit(u"P1"_s)) == nullptr; }));
    });
    r.road.Step("the main program's START_A of network 2 typed over, then networks 1 and 2 deleted", [&] {
        CLogicProgView* main = r.OpenUnit(u"MAIN:"_s + r.Units().GetHead()->GetName());
        ASSERT_NE(main, nullptr);
        TypeOverOperand(*main, 2, u"START_A"_s, u"X6"_s);
        DeleteFirstTwoNetworks(*main);
        ASSERT_EQ(r.Units().GetHead()->GetCommandManager().GetUndoCount(), 2);
    });
    r.road.Step("START_A renamed in the table, PUMPS in its properties", [&] {
        r.TypeInTable(0, SymbolTableModel::SymbolColumn, u"START_B"_s);
        r.ChangeProperties(u"P0:PUMPS"_s, [](QDialog& dialog) {
            RoadDialog::Type(dialog, kAliasEdit, u"PUMPS_B"_s);
            RoadDialog::Press(dialog, IDOK);
        });
    });
    // The unit's window in front and the menu's undo (or redo) chosen `times` times; then no operand of the unit
    // names nothing.
    const auto step = [&r](CLogicProg& unit, unsigned command, int times) {
        ASSERT_NE(r.OpenUnit(unit.GetAddressLabel() + u':' + unit.GetName()), nullptr);
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(r.app->ClickMenuCommand(command));
            ASSERT_TRUE(RunUntilIdle());
        }
        ExpectEveryOperandNamesSomething(r, unit);
    };
    const auto network = [&r](const QString& prefix) { return OperandTexts(r.Frame()).filter(prefix); };
    r.road.Step("the deletion undone in the main program's window", [&] {
        step(*r.Units().GetHead(), CLogicProgView::kUndo, 1);
        EXPECT_EQ(network(u"MAIN 1."_s), (QStringList{u"MAIN 1.1.1 START_B"_s, u"MAIN 1.2.1 STOP_A"_s,
                                                      u"MAIN 1.3.1 PUMP_RUNNING_LAMP_OUT"_s}));
        EXPECT_EQ(network(u"MAIN 2."_s), (QStringList{u"MAIN 2.1.1 X6"_s, u"MAIN 2.2.1 PUMPS_B"_s}));
    });
    r.road.Step("the typing undone, then both redone and undone again", [&] {
        step(*r.Units().GetHead(), CLogicProgView::kUndo, 1);
        EXPECT_EQ(network(u"MAIN 2."_s), (QStringList{u"MAIN 2.1.1 START_B"_s, u"MAIN 2.2.1 PUMPS_B"_s}));
        step(*r.Units().GetHead(), CLogicProgView::kRedo, 2);
        step(*r.Units().GetHead(), CLogicProgView::kUndo, 2);
        EXPECT_EQ(network(u"MAIN 2."_s), (QStringList{u"MAIN 2.1.1 START_B"_s, u"MAIN 2.2.1 PUMPS_B"_s}));
    });
    r.road.Step("undone in MIXER's window, opened again", [&] {
        step(*r.Unit(u"P1"_s), CLogicProgView::kUndo, 1);
        EXPECT_EQ(network(u"P1 1."_s), (QStringList{u"P1 1.1.1 START_B"_s, u"P1 1.2.1 PUMPS_B"_s}));
    });
    // Not saved.
    r.prompts.AnswerMessageBox(IDNO);
}

// An operand its element refuses (a symbol of an input on a coil, drawn red) is no use of the symbol: a rename leaves
// its text as it was, while the uses beside it follow.
TEST(Road8NamesTest, AnOperandItsElementRefusedKeepsItsText) {
    RenameRoad r;
    RenameScene scene;
    scene.moreMainRungs = {u"LD(M1) OUT(START_A)"_s};
    r.road.Step("the project opened", [&] { r.OpenScene(SettingsCommands::kShowSymbols, scene, u"before.szp"_s); });
    r.road.Step("START_A renamed in the table", [&] {
        r.TypeInTable(0, SymbolTableModel::SymbolColumn, u"START_B"_s);
        const QStringList texts = OperandTexts(r.Frame());
        EXPECT_TRUE(texts.contains(u"MAIN 1.1.1 START_B"_s)) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts.contains(u"MAIN 5.2.1 START_A"_s)) << texts.join(u'\n').toStdString();
    });
    r.prompts.AnswerMessageBox(IDNO);
}

// The user table deleted from the tree's menu: its rows go with it, and every operand that named one of its symbols,
// in every unit, holds that symbol's address.
TEST(Road8NamesTest, ATableDeletedLeavesItsSymbolsAddresses) {
    RenameRoad r;
    r.road.Step("the project opened",
                [&] { r.OpenScene(SettingsCommands::kShowSymbols, RenameScene(), u"before.szp"_s); });
    r.road.Step("the user table deleted", [&] {
        r.ChooseInTreeMenu(r.Document().GetSymbolTables().GetTables().GetTail()->Name(),
                           ProjectContentCommands::kDeleteSymbolTable);
        ASSERT_EQ(r.Document().GetSymbolTables().FindSymbolByName(u"START_A"_s), nullptr);
        const QStringList texts = OperandTexts(r.Frame());
        EXPECT_TRUE(texts.contains(u"MAIN 1.1.1 X0"_s) && texts.contains(u"P1 1.1.1 X0"_s) &&
                    texts.contains(u"P2 2.1.1 X1"_s) && texts.contains(u"MAIN 1.3.1 Y0"_s))
            << texts.join(u'\n').toStdString();
        for (CLogicProg* unit : r.Units())
            ExpectEveryOperandNamesSomething(r, *unit);
    });
    r.prompts.AnswerMessageBox(IDNO);
}

INSTANTIATE_TEST_SUITE_P(EveryChangeInEveryDisplayMode, Road8RenamesTest, testing::ValuesIn(EveryChangeInEveryMode()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

} // namespace
