// The find, replace and go-to dialog offscreen on the built Pelmira: opening and focusing, page heights, the
// find history, the checks of the replace page, delivery to the active ladder view and closing.
#include "ladder/CFindReplaceInfo.h"
#include "ladder/dialogs/CDlgFind.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/CLadderNodeMenu.h"
#include "ladder/dialogs/FindDialogHost.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/ladder/FindReplaceFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

using namespace Qt::StringLiterals;

// A main window holding the dialog's pointer, with a fake ladder view as its active view.
class FakeMainWindow : public QMainWindow, public FindDialogHost {
public:
    // The dialog keeps and finds its single instance through these overrides, which is how a
    // second Open returns the dialog that is already open.
    CDlgFindReplaceGo* GetFindDialog() const override { return dialog; }
    void SetFindDialog(CDlgFindReplaceGo* opened) override { dialog = opened; }
    LadderFindTarget* ActiveFindTarget() override { return activeView; }
    ResourceLibrary& FindDialogResources() override { return resources; }
    CFindReplaceInfo& FindHistory() override { return history; }

    ResourceLibrary resources;
    CFindReplaceInfo history;
    // A QPointer, so the fixture's destructor and the close checks read null once the dialog has
    // been destroyed.
    QPointer<CDlgFindReplaceGo> dialog;
    // While this is null, GoTo delivers nothing.
    LadderFindTarget* activeView = nullptr;
};

class FindDialogTest : public testing::Test, public FindReplaceFixture {
protected:
    // The library is loaded under the built-program override and prompts read their strings from
    // it; the fake view is pointed at the three-network unit and made the active target.
    void SetUp() override {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        ASSERT_TRUE(window.resources.Load(u"Pelmira"_s)) << window.resources.ErrorString().toStdString();
        PromptPort::SetStringLoader([this](int id) { return window.resources.LoadString(id); });
        view.unit = unit.get();
        window.activeView = &view;
    }

    // Processing events lets the shown dialog finish its layout and focus before a test reads
    // sizes or sends keys.
    CDlgFindReplaceGo& Open(CDlgFindReplaceGo::Page page) {
        CDlgFindReplaceGo* dialog = CDlgFindReplaceGo::Open(window, &window, page);
        QCoreApplication::processEvents();
        return *dialog;
    }
    // Controls are found by the object name "c<id>" on the given page; a missing one fails the
    // expectation and returns null.
    template <class T> static T* Page(CDlgFindReplaceGo& dialog, int page, int id) {
        T* control = dialog.Tabs()->widget(page)->findChild<T*>(u"c%1"_s.arg(id));
        EXPECT_NE(control, nullptr) << "page " << page << " control " << id;
        return control;
    }
    static void Click(CDlgFindReplaceGo& dialog, int page, int id) {
        QTest::mouseClick(Page<QPushButton>(dialog, page, id), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void Type(CDlgFindReplaceGo& dialog, int page, int id, const QString& text) {
        auto* combo = Page<QComboBox>(dialog, page, id);
        // The edit is cleared first, so the typed text replaces what was there, and typing an
        // empty string leaves the field empty.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
    }
    static void ShowTab(CDlgFindReplaceGo& dialog, int page) {
        QTabBar* bar = dialog.Tabs()->tabBar();
        // The tab is clicked at its centre, so the change of page goes through the tab bar as a
        // user's click would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCoreApplication::processEvents();
    }
    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // Flushes deferred deletes explicitly, since a deleteLater scheduled by the close runs only
    // when these events are handled; the pointer must be null afterwards.
    static void Delete(QPointer<CDlgFindReplaceGo>& dialog) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isNull());
    }

    // Deletes any dialog that is still open before the window goes, and removes the string loader
    // that captured this.
    ~FindDialogTest() override {
        delete window.dialog.data();
        PromptPort::ResetStringLoader();
    }

    // Members initialize in declaration order, so the unit exists before SetUp hands it to the
    // fake view.
    std::unique_ptr<CLogicProg> unit = MakeUnit({"LD(X0) OUT(M100)", "LD(M0) OUT(Y0)", "LD(Start) OUT(Y1)"});
    FakeFindView view;
    FakeMainWindow window;
    ScriptedPrompts prompts;
};

TEST_F(FindDialogTest, OpensOnItsPageAndFocusesAnOpenOne) {
    for (auto page : {CDlgFindReplaceGo::FindPage, CDlgFindReplaceGo::ReplacePage, CDlgFindReplaceGo::GoToPage}) {
        CDlgFindReplaceGo& dialog = Open(page);
        EXPECT_EQ(window.dialog, &dialog);
        EXPECT_EQ(dialog.parent(), &window);
        EXPECT_EQ(dialog.windowTitle(), u"查找/转到"_s);
        EXPECT_EQ(dialog.Tabs()->currentIndex(), page);
        const auto other =
            page == CDlgFindReplaceGo::GoToPage ? CDlgFindReplaceGo::FindPage : CDlgFindReplaceGo::GoToPage;
        // Opening again, on another page, returns the same dialog and leaves its current page as
        // it was; Escape then clears the window's pointer, and the deferred delete destroys the
        // dialog.
        EXPECT_EQ(&Open(other), &dialog);
        EXPECT_EQ(dialog.Tabs()->currentIndex(), page);

        QPointer<CDlgFindReplaceGo> closing = &dialog;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(window.dialog, nullptr);
        Delete(closing);
    }
}

TEST_F(FindDialogTest, HeightsFollowTheTabAndTheCollapsedOptions) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::FindPage);
    const int full = dialog.FullHeight();
    const int fullTab = dialog.FullTabHeight();
    EXPECT_EQ(dialog.height(), full - 155);
    EXPECT_EQ(dialog.Tabs()->height(), fullTab - 155);
    EXPECT_EQ(dialog.width(), 420);
    // The dialog opens collapsed: 155 below full height and 420 wide.
    EXPECT_FALSE(Page<QPushButton>(dialog, 0, 1268)->isVisibleTo(&dialog));

    const struct {
        int tab;
        bool more; // click "多" on the replace page first
        int less;
    } steps[] = {{2, false, 220}, {1, false, 155}, {1, true, 0}, {0, false, 155}, {1, false, 0}, {2, false, 220}};
    for (const auto& step : steps) {
        if (step.more)
            Click(dialog, 1, 1268);
        else
            ShowTab(dialog, step.tab);
        EXPECT_EQ(dialog.height(), full - step.less) << step.tab;
        EXPECT_EQ(dialog.Tabs()->height(), fullTab - step.less) << step.tab;
    }
}

// The search scope's radio buttons lie below the edge of the collapsed dialog: Tab passes them by until the
// replace page's "多" shows them, also when the find page's own options flag says collapsed.
TEST_F(FindDialogTest, TabReachesTheScopeOnlyWhileTheDialogShowsIt) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::ReplacePage);
    // The dialog must be the active window for Tab presses to move the focus.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Tab from the find text round the dialog: whether a scope button took the focus on the way.
    const auto scopeReached = [&dialog](int page) {
        QWidget* start = Page<QComboBox>(dialog, page, 1277)->lineEdit();
        start->setFocus(Qt::TabFocusReason);
        bool reached = false;
        // Capped at 40 presses, so a focus cycle that never comes back to the start still ends.
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == start)
                break;
            // The scope's radio buttons are the controls named c1291 and c1292.
            reached = reached || focus->objectName() == u"c1291" || focus->objectName() == u"c1292";
        }
        return reached;
    };
    const struct {
        int tab;
        bool more; // click "多" on the replace page first
        bool shown;
    } steps[] = {{1, false, false}, {1, true, true}, {0, false, false}, {1, false, true}, {1, true, false}};
    for (const auto& step : steps) {
        if (step.more)
            Click(dialog, 1, 1268);
        else
            ShowTab(dialog, step.tab);
        EXPECT_EQ(scopeReached(step.tab), step.shown) << "tab " << step.tab << (step.more ? " after 多" : "");
    }
}

TEST_F(FindDialogTest, FindPageKeepsEachTextOnceAndDeliversToTheView) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::FindPage);
    Type(dialog, 0, 1277, u"m0"_s);
    Click(dialog, 0, 1267);
    // Lowercase "m0" still finds M0, and Return repeats the search without adding a second history
    // entry.
    QTest::keyClick(Page<QComboBox>(dialog, 0, 1277)->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.history.find.history, QStringList{u"m0"_s});
    EXPECT_EQ(Items(Page<QComboBox>(dialog, 0, 1277)), QStringList{u"m0"_s});
    EXPECT_EQ(Selection(*unit), u"3/Start/0"_s); // M0, then its symbol

    // An empty find text is refused with a message captioned for the find page, yet it still
    // becomes the second history entry.
    Type(dialog, 0, 1277, QString());
    prompts.AnswerMessageBox(IDOK);
    Click(dialog, 0, 1267);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, u"查找的内容不能为空"_s);
    EXPECT_EQ(prompts.Shown()[0].caption, u"查找"_s);
    EXPECT_EQ(window.history.find.history, QStringList({u"m0"_s, QString()}));

    ShowTab(dialog, 1);
    Type(dialog, 1, 1277, u"Y1"_s);
    Click(dialog, 1, 1267);
    // Searching from the replace page leaves the find page's history at two entries.
    EXPECT_EQ(window.history.find.history.size(), 2);
    EXPECT_EQ(Selection(*unit), u"3/Y1/0"_s);
}

TEST_F(FindDialogTest, InstructionModeShowsItsMenuButton) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::FindPage);
    auto* menuButton = Page<QPushButton>(dialog, 0, 1264);
    EXPECT_FALSE(menuButton->isVisibleTo(&dialog));
    // Clicking near the left edge of control 1293 shows the instruction menu button 1264, and the
    // text is then matched as an instruction; clicking 1287 hides the button again.
    QTest::mouseClick(Page<QAbstractButton>(dialog, 0, 1293), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(menuButton->isVisibleTo(&dialog));
    Type(dialog, 0, 1277, u"out"_s);
    Click(dialog, 0, 1267);
    EXPECT_EQ(Selection(*unit), u"1/M100/-"_s);
    QTest::mouseClick(Page<QAbstractButton>(dialog, 0, 1287), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(menuButton->isVisibleTo(&dialog));
}

TEST_F(FindDialogTest, InstructionMenuPutsTheChosenInstructionsNameIntoTheFindText) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::FindPage);
    CLadderNodeMenu& menu = dialog.Find().InstructionMenu();
    EXPECT_EQ(Page<QPushButton>(dialog, 0, 1264)->menu(), &menu);
    // The menu has one action per category; the fourth holds the timers, and choosing one puts
    // only the part before its colon into the find text.
    ASSERT_EQ(menu.actions().size(), CLadderNodeMenu::kCategories);
    QMenu* timers = menu.actions().at(3)->menu();
    ASSERT_NE(timers, nullptr);
    ASSERT_FALSE(timers->actions().isEmpty());
    QAction* timer = timers->actions().first();
    EXPECT_EQ(timer->text(), u"TMR:定时器输出"_s);
    timer->trigger();
    EXPECT_EQ(Page<QComboBox>(dialog, 0, 1277)->currentText(), u"TMR"_s);
}

TEST_F(FindDialogTest, ReplacePageChecksItsTextsBeforeSending) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::ReplacePage);
    const struct {
        const char* find;
        const char* replace;
        int button;
        const char* message; // null: sent to the view
    } cases[] = {
        {"", "M1", 1271, "查找的内容和替换的内容都不能为空"},
        {"M0", "", 1272, "查找的内容和替换的内容都不能为空"},
        {"M0", "M0", 1271, "查找的内容与替换的内容相同"},
        {"M0", "M1", 1271, nullptr},
        {"Y1", "Y2", 1272, nullptr},
    };
    // Empty or equal texts each raise a warning captioned for the replace page, and nothing is
    // sent; only the two valid cases reach the unit, hence two undo steps and no replace history.
    for (const auto& c : cases) {
        Type(dialog, 1, 1277, QString::fromUtf8(c.find));
        Type(dialog, 1, 1293, QString::fromUtf8(c.replace));
        const qsizetype shown = prompts.Shown().size();
        if (c.message)
            prompts.AnswerMessageBox(IDOK);
        Click(dialog, 1, c.button);
        if (c.message) {
            ASSERT_EQ(prompts.Shown().size(), shown + 1) << c.find;
            EXPECT_EQ(prompts.Shown().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompts.Shown().back().caption, u"替换"_s);
            EXPECT_EQ(prompts.Shown().back().Icon(), unsigned(MB_ICONWARNING));
        }
    }
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 2);
    EXPECT_TRUE(window.history.replace.findHistory.isEmpty());
}

TEST_F(FindDialogTest, GoToSendsTheNumberAndNothingGoesWithoutALadderView) {
    for (int i = 0; i < 3; ++i)
        unit->GetNetworkAt(i)->SetDisplayRect(CRect(0, 100 * i, 500, 100 * i + 100));
    view.clip = CRect(0, 0, 500, 120);
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::GoToPage);
    auto* number = Page<QLineEdit>(dialog, 2, 1295);
    EXPECT_EQ(Page<QWidget>(dialog, 2, 1294)->property("text").toString(), u"输入网络号"_s);
    // The line edit takes only digits, so the "x" is dropped.
    QTest::keyClicks(number, u"3x"_s);
    EXPECT_EQ(number->text(), u"3"_s);
    QTest::keyClick(number, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScroll, 170);

    // With no active view, Return sends nothing and the -1 marker stays.
    window.activeView = nullptr;
    view.verticalScroll = -1;
    QTest::keyClick(number, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScroll, -1);
}

TEST_F(FindDialogTest, EnterPressesTheShownPagesButtonAfterAnotherPagesButtonWasUsed) {
    for (int i = 0; i < 3; ++i)
        unit->GetNetworkAt(i)->SetDisplayRect(CRect(0, 100 * i, 500, 100 * i + 100));
    view.clip = CRect(0, 0, 500, 120);
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::ReplacePage);
    Type(dialog, 1, 1277, u"M0"_s);
    // The replace page's button is used first, yet Return on the GoTo page and then on the find
    // page acts for the page that is shown.
    Click(dialog, 1, 1267);
    ShowTab(dialog, 2);
    auto* number = Page<QLineEdit>(dialog, 2, 1295);
    QTest::keyClicks(number, u"3"_s);
    QTest::keyClick(number, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScroll, 170);

    ShowTab(dialog, 0);
    Type(dialog, 0, 1277, u"Y1"_s);
    QTest::keyClick(Page<QComboBox>(dialog, 0, 1277)->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Selection(*unit), u"3/Y1/0"_s);
}

TEST_F(FindDialogTest, MessagePendingWhileTheDialogClosesIsStillHandled) {
    QPointer<CDlgFindReplaceGo> dialog = &Open(CDlgFindReplaceGo::ReplacePage);
    Type(*dialog, 1, 1277, u"M0"_s);
    Type(*dialog, 1, 1293, u"M7"_s);
    // Both clicks queue their work, and the dialog is deleted before those events run; the two
    // undo steps show that the replace request still reached the unit.
    QTest::mouseClick(Page<QPushButton>(*dialog, 1, 1272), Qt::LeftButton);
    QTest::mouseClick(Page<QPushButton>(*dialog, 1, 2), Qt::LeftButton);
    delete dialog.data(); // gone before any message is delivered
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dialog, nullptr);
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 2);
}

TEST_F(FindDialogTest, ScreenshotOfTheFindPage) {
    CDlgFindReplaceGo& dialog = Open(CDlgFindReplaceGo::FindPage);
    QStringList labels;
    for (int i = 0; i < dialog.Tabs()->count(); ++i)
        labels << dialog.Tabs()->tabText(i);
    EXPECT_EQ(labels, QStringList({u"查找"_s, u"替换"_s, u"转到"_s}));
    const QImage shot = dialog.grab().toImage();
    // The grabbed image keeps the collapsed height of the find page.
    EXPECT_EQ(shot.height(), dialog.FullHeight() - 155);
    QDir().mkpath(TestPaths::Build(u"/screenshots"));
    EXPECT_TRUE(shot.save(TestPaths::Build(u"/screenshots/ladder-find.png")));
}

} // namespace
