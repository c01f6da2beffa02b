// Road 6: what the user reads is whole, in Chinese and in English. Every dialog template of the language's
// library, and the program's windows and dialogs with the texts they get while running, are measured with the
// platform's default font: no label, button, group title, tab, column header, item, entry of a drop-down list,
// title or text of an operand editor wider than where it is drawn. Tab through every dialog moves on at each press
// without typing, reaches each input control before the buttons that close it and nothing the dialog does not
// show.
#include "ladder/CLadderNode.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMainFrame.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/WholeTexts.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Measures and tab-walks what the user reads in each interface language, with one run per library
// name. Each run writes that name into config.ini before the program starts. The first test loads
// every dialog template from the resource library and checks it alone. The second test goes
// through a new project as a sequence of Road steps that share one running app, so each step
// depends on what the earlier ones opened. Modal dialogs are checked from inside the
// ScriptedPrompts driver, which must be registered before the action that opens the dialog;
// checkedDialogs proves that the driver actually ran.
constexpr int kUserInstFolder = 701;
constexpr int kElementUsageItem = 687;
constexpr int kIoSettingsItem = 694;
constexpr int kSymbolTablesFolder = 693;
constexpr int kUserSourceItem = 703;
constexpr int kWatchBarTitle = 588;
constexpr unsigned kAbout = 57664;
constexpr int kFindByInstruction = 1293;
constexpr int kMoreOptions = 1268;
constexpr int kFindTab = 0;
constexpr int kReplaceTab = 1;

// Joins the reported faults one per line for the failure message; an empty list gives an empty
// string.
std::string Lines(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// Fails with every text that WholeTexts reports as cut in the window and its children, under the
// given label.
void ExpectWhole(QWidget& window, const QString& what) {
    const QStringList cut = WholeTexts::CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << what.toStdString() << ":\n" << Lines(cut);
}

// Same pattern as ExpectWhole, for the Tab-order faults of a dialog.
void ExpectTabOrder(QDialog& dialog, const QString& what) {
    const QStringList faults = WholeTexts::TabOrderFaults(dialog);
    EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n" << Lines(faults);
}

// Shown, and a dialog in front as the window a user works in; a child form only shown.
void Show(QWidget& window, const QString& what) {
    window.show();
    // A plain form has no window of its own to wait for, so one pass of the event loop lays it out
    // and paints it before measuring.
    if (!qobject_cast<QDialog*>(&window)) {
        QApplication::processEvents();
        return;
    }
    window.activateWindow();
    // Only a failed expectation, so the texts are still measured even if the dialog never becomes
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << what.toStdString() << " is not in front";
}

class Road6WholeTextsTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Runs before each test body, so the RoadApp built there reads the chosen library; the
        // line ends in CRLF.
        folder.Write(QStringLiteral("config.ini"), QByteArray("[LANG]\r\nLANG=") + GetParam() + "\r\n");
    }

    // The next modal dialog is measured and walked with Tab, then cancelled.
    void CheckNextDialog(const QString& what) {
        // Only registers the handler; it runs when the next modal dialog opens, so this must be
        // called before the click or menu command that opens it.
        prompts.DriveDialog([this, what](QDialog& dialog) {
            // Counted so that callers can check the dialog appeared at all; a command that opens
            // nothing would otherwise pass silently.
            ++checkedDialogs;
            ExpectWhole(dialog, what);
            ExpectTabOrder(dialog, what);
            // Cancelled rather than accepted, so no checked dialog changes the project for later
            // steps.
            dialog.reject();
        });
    }

    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    int checkedDialogs = 0;
};

// Each template as the program loads it, shown alone at the size it takes.
TEST_P(Road6WholeTextsTest, EveryDialogTemplateReadsWholeAndTabsToItsInputsFirst) {
    RoadApp app(folder);
    ASSERT_TRUE(app.Started());
    ResourceLibrary& resources = app.App().GetResources();
    // Every dialog id the library holds, in the order the library lists them; an empty list means
    // the library did not load.
    const QList<int> ids = resources.Ids(ResourceKind::Dialog);
    ASSERT_FALSE(ids.isEmpty());
    for (const int id : ids) {
        const QString what = QStringLiteral("template %1").arg(id);
        // Owned for this iteration only; each form is destroyed before the next one is loaded.
        const std::unique_ptr<QWidget> form(resources.LoadDialog(id));
        // ASSERT stops the whole test at the first template that does not load, naming its id.
        ASSERT_NE(form, nullptr) << what.toStdString();
        Show(*form, what);
        ExpectWhole(*form, what);
        // Only true dialogs have a Tab order to walk; child forms are measured only.
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            ExpectTabOrder(*dialog, what);
    }
}

TEST_P(Road6WholeTextsTest, TheWindowsAndDialogsOfAProjectReadWhole) {
    RoadApp app(folder);
    Road road;
    // Steps run in order and share app, so a failed step leaves later ones without the state they
    // need.
    road.Step("start", [&] {
        ASSERT_TRUE(app.Started());
        // The size a user gives the window: what the steps click lies inside it.
        app.Frame().resize(1280, 900);
    });
    // Creates the project from the model name; the later steps work on this project.
    road.Step("new project", [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR")); });
    road.Step("the main window", [&] { ExpectWhole(app.Frame(), QStringLiteral("main window")); });
    road.Step("the main program's window", [&] {
        ProjectSteps::OpenMainProgram(app);
        ExpectWhole(app.Frame(), QStringLiteral("main program"));
    });
    // Needs the main program opened by the previous step, since FrontView looks for the ladder
    // view in front.
    road.Step("the element entry popup", [&] {
        CLogicProgView* view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        LadderSteps::TypeRung(*view, 1, {}); // a click on the empty rung
        // Typing a letter over the clicked rung is what brings up the entry popup queried next.
        UserInput::Key(Qt::Key_L);
        CLadderNodeDlg* popup = view->EntryPopup();
        ASSERT_NE(popup, nullptr);
        auto* dialog = qobject_cast<QDialog*>(popup->Widget());
        ASSERT_NE(dialog, nullptr);
        ExpectWhole(*dialog, QStringLiteral("element entry popup"));
        ExpectTabOrder(*dialog, QStringLiteral("element entry popup"));
        // Closes the popup without entering an element, leaving network 1 empty for the next step.
        UserInput::Key(Qt::Key_Escape);
    });
    road.Step("the operand editors of contacts and coils, short and long operands", [&] {
        CLogicProgView* view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        // One pair of rungs per network; rungs[network - 1] maps network 1 to X0/Y0 and network 2
        // to M1000/M1001, so both short and long operands are measured.
        const QStringList rungs[] = {{QStringLiteral("LD X0"), QStringLiteral("OUT Y0")},
                                     {QStringLiteral("LD M1000"), QStringLiteral("OUT M1001")}};
        for (int network = 1; network <= 2; ++network) {
            LadderSteps::TypeRung(*view, network, rungs[network - 1]);
            for (const QString& instruction : rungs[network - 1]) {
                // Takes the text after the first space, e.g. "OUT M1001" gives "M1001", which is
                // how the element is found in its network.
                const QString operand = instruction.section(u' ', 1);
                CLadderNode* element = LadderSteps::Element(*view, network, operand);
                ASSERT_NE(element, nullptr) << operand.toStdString();
                CInPlaceCombo* editor = LadderSteps::EditOperand(*view, *element);
                ASSERT_NE(editor, nullptr) << "no operand editor for " << operand.toStdString();
                // The in-place editor is drawn inside the frame, so the whole frame is measured
                // while it is open.
                ExpectWhole(app.Frame(), QStringLiteral("operand editor of ") + instruction);
                // Return commits and closes the editor before the next element's editor is opened.
                UserInput::Key(Qt::Key_Return);
            }
        }
    });
    road.Step("the watch bar", [&] {
        const QString title = PromptPort::LoadString(kWatchBarTitle);
        bool shown = false;
        // Only the frame's direct child tab bars are searched; a click goes to each tab whose text
        // is the watch bar's title.
        for (QTabBar* tabs : app.Frame().findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->tabText(tab) == title) {
                    UserInput::Click(UserInput::ScreenPoint(*tabs, tabs->tabRect(tab).center()));
                    shown = true;
                }
        // Fails if no tab carried the title at all.
        ASSERT_TRUE(shown) << "no tab of the watch bar";
        ExpectWhole(app.Frame(), QStringLiteral("watch bar"));
    });
    road.Step("element usage, every address type", [&] {
        QTreeWidgetItem* item = app.TreeItem(PromptPort::LoadString(kElementUsageItem));
        ASSERT_NE(item, nullptr);
        app.ClickTreeItem(*item, Qt::LeftButton, true);
        QWidget* usage = nullptr;
        // The assignment inside the lambda keeps the active document in usage once it appears.
        ASSERT_TRUE(ProcessEventsUntil([&] { return (usage = app.ActiveDocument()) != nullptr; }));
        QTabBar* types = usage->findChild<QTabBar*>();
        ASSERT_NE(types, nullptr);
        // One measurement for each address-type tab, each one brought to the front by a real
        // click.
        for (int tab = 0; tab < types->count(); ++tab) {
            UserInput::Click(UserInput::ScreenPoint(*types, types->tabRect(tab).center()));
            ExpectWhole(app.Frame(), QStringLiteral("element usage of ") + types->tabText(tab));
        }
    });
    road.Step("a symbol table and the user source", [&] {
        QTreeWidgetItem* tables = app.TreeItem(PromptPort::LoadString(kSymbolTablesFolder));
        ASSERT_NE(tables, nullptr);
        ASSERT_GT(tables->childCount(), 0);
        tables->setExpanded(true);
        // The list is built before the loop: the first symbol table's name, then the user source
        // item's text.
        for (const QString& entry : {tables->child(0)->text(0), PromptPort::LoadString(kUserSourceItem)}) {
            QTreeWidgetItem* item = app.TreeItem(entry);
            ASSERT_NE(item, nullptr);
            const QString text = item->text(0);
            // Remembered so the wait below accepts only a newly activated document, not the one
            // already in front.
            QWidget* before = app.ActiveDocument();
            app.ClickTreeItem(*item, Qt::LeftButton, true);
            ASSERT_TRUE(ProcessEventsUntil([&] { return app.ActiveDocument() && app.ActiveDocument() != before; }))
                << "no window of " << text.toStdString();
            ExpectWhole(app.Frame(), text);
        }
    });
    road.Step("the user-instruction dialog", [&] {
        // Registered before the context menu is opened; checkedDialogs is still 0 here, so it must
        // become exactly 1.
        CheckNextDialog(QStringLiteral("user instruction"));
        QTreeWidgetItem* folder = app.TreeItem(PromptPort::LoadString(kUserInstFolder));
        ASSERT_NE(folder, nullptr);
        ASSERT_TRUE(app.ChooseContextEntry([&] { app.ClickTreeItem(*folder, Qt::RightButton); },
                                           ProjectContentCommands::kNewUserInst));
        EXPECT_EQ(checkedDialogs, 1);
    });
    road.Step("the dialogs of the menus", [&] {
        for (const unsigned command :
             {unsigned(ProjectCommands::kProjectSettings), unsigned(SettingsCommands::kCommParameters),
              unsigned(SettingsCommands::kSoftwareOptions), unsigned(ProjectContentCommands::kInsertSubroutine),
              unsigned(ProjectContentCommands::kInsertInterruptProgram), kAbout}) {
            // Compared after the command, so each command has to open exactly one dialog.
            const int before = checkedDialogs;
            CheckNextDialog(QStringLiteral("command %1").arg(command));
            EXPECT_TRUE(app.ClickMenuCommand(command)) << command;
            EXPECT_EQ(checkedDialogs, before + 1) << command;
        }
    });
    road.Step("the system settings, every page", [&] {
        // A handler of its own instead of CheckNextDialog, because every page of the sheet is
        // shown and checked before it is cancelled.
        prompts.DriveDialog([&](QDialog& sheet) {
            auto* pages = sheet.findChild<QListWidget*>(QStringLiteral("pageList"));
            ASSERT_NE(pages, nullptr);
            for (int page = 0; page < pages->count(); ++page) {
                UserInput::Click(
                    UserInput::ScreenPoint(*pages->viewport(), pages->visualItemRect(pages->item(page)).center()));
                const QString what = QStringLiteral("system settings page ") + pages->item(page)->text();
                ExpectWhole(sheet, what);
                ExpectTabOrder(sheet, what);
            }
            sheet.reject();
        });
        // Opening the I/O settings item brings up the system settings sheet that the handler above
        // drives.
        QTreeWidgetItem* item = app.TreeItem(PromptPort::LoadString(kIoSettingsItem));
        ASSERT_NE(item, nullptr);
        app.ClickTreeItem(*item, Qt::LeftButton, true);
    });
    road.Step("the find dialog, every tab", [&] {
        ProjectSteps::OpenMainProgram(app);
        ASSERT_TRUE(app.ClickMenuCommand(CLogicProgView::kFind));
        QDialog* find = nullptr;
        // The find dialog is fetched as the active window, because it is not driven through
        // ScriptedPrompts.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            find = qobject_cast<QDialog*>(QApplication::activeWindow());
            return find != nullptr;
        }));
        QTabBar* tabs = find->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        // The instruction search shows the instruction menu button.
        auto* byInstruction = find->findChild<QRadioButton*>(QStringLiteral("c%1").arg(kFindByInstruction));
        ASSERT_NE(byInstruction, nullptr);
        // Clicks six pixels in from the left edge at mid-height, which lands on the button's
        // indicator and not only on its label.
        UserInput::Click(UserInput::ScreenPoint(*byInstruction, QPoint(6, byInstruction->height() / 2)));
        // Brings the tab to the front with a click, then measures and tab-walks the whole dialog
        // under a label naming tab and state.
        const auto check = [&](int tab, const QString& state) {
            UserInput::Click(UserInput::ScreenPoint(*tabs, tabs->tabRect(tab).center()));
            const QString what = QStringLiteral("find dialog, tab %1, %2").arg(tabs->tabText(tab), state);
            ExpectWhole(*find, what);
            ExpectTabOrder(*find, what);
        };
        for (int tab = 0; tab < tabs->count(); ++tab)
            check(tab, QStringLiteral("as it opens"));
        // The replace page's "more" shows its options: the dialog at its full height. The find page stays
        // collapsed.
        UserInput::Click(UserInput::ScreenPoint(*tabs, tabs->tabRect(kReplaceTab).center()));
        // Height with the replace page in front and its options hidden; the wait below needs it to
        // grow.
        const int collapsed = find->height();
        // The more button is looked up only inside the replace page of the tab widget.
        auto* more = find->findChild<QTabWidget*>()
                         ->widget(kReplaceTab)
                         ->findChild<QPushButton*>(QStringLiteral("c%1").arg(kMoreOptions));
        ASSERT_NE(more, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*more));
        ASSERT_TRUE(ProcessEventsUntil([&] { return find->height() > collapsed; })) << "the options stay hidden";
        check(kReplaceTab, QStringLiteral("expanded"));
        check(kFindTab, QStringLiteral("after the replace page expanded"));
        // Closed because it is not a modal dialog that reject would end.
        find->close();
    });
}

// Runs both tests once for each library name.
INSTANTIATE_TEST_SUITE_P(BothLibraries, Road6WholeTextsTest, testing::Values("Pelmira", "Dovatel"));

} // namespace
