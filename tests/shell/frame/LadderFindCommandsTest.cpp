// Find, replace and go-to through the real frame and a ladder window of a new project: the view's commands open
// the frame's one dialog on their page, its buttons reach the view while the dialog is the active window, and
// nothing is sent once the ladder window is gone.
#include "ladder/CNetwork.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/CMDITabGroups.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/shell/frame/LadderWindowFixture.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// Each test runs on a main unit of 40 one-rung networks, enough that the view must scroll to show
// a found element or a network reached by go-to.
class LadderFindCommandsTest : public LadderWindowFixture {
protected:
    void SetUp() override {
        LadderWindowFixture::SetUp();
        // Emptied first, so network i holds exactly "LD(Mi) OUT(Yi)": network 30 holds M30 and
        // Y30.
        while (main->GetNetworkCount() > 0)
            main->TakeNetworkAt(0);
        for (int i = 0; i < 40; ++i)
            RungBuilder::Fill(main->AddNetwork()->GetDiagram(), u"LD(M%1) OUT(Y%1)"_s.arg(i));
        // The networks were changed directly on the unit, so it is flagged for layout before the
        // view paints.
        main->SetNeedsLayout(true);
        // NewProject opened the main unit's window, so the active MDI child is expected to hold
        // its view.
        QMdiSubWindow* active = frame->MDIGetActive();
        view = active != nullptr ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
        ASSERT_NE(view, nullptr);
        // Ctrl key clicks go to the focused view, which needs the frame to be the active window.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view->setFocus();
        view->PaintNow();
    }
    void TearDown() override {
        // The last test leaves the dialog open, so the frame's one dialog is deleted here.
        delete frame->GetFindDialog();
        LadderWindowFixture::TearDown();
    }

    // The dialog the frame holds once it is the active window.
    CDlgFindReplaceGo* ActiveDialog() {
        CDlgFindReplaceGo* dialog = frame->GetFindDialog();
        // Null both when the frame holds no dialog and when it does not become active in time, so
        // the callers' ASSERT_NE catches either case.
        if (dialog == nullptr || !QTest::qWaitForWindowActive(dialog))
            return nullptr;
        return dialog;
    }
    template <class T> static T* Control(CDlgFindReplaceGo& dialog, int page, int id) {
        // Searched by the object name "c<id>" within one page only, so the same id finds a
        // different control on page 0 and on page 1.
        T* control = dialog.Tabs()->widget(page)->findChild<T*>(u"c%1"_s.arg(id));
        EXPECT_NE(control, nullptr) << "page " << page << " control " << id;
        return control;
    }
    static void Type(CDlgFindReplaceGo& dialog, int page, int id, const QString& text) {
        auto* combo = Control<QComboBox>(dialog, page, id);
        // Cleared first, so the keys replace whatever text the combo showed.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
    }
    static void Click(CDlgFindReplaceGo& dialog, int page, int id) {
        QTest::mouseClick(Control<QPushButton>(dialog, page, id), Qt::LeftButton);
    }
    static void ShowTab(CDlgFindReplaceGo& dialog, int page) {
        QTabBar* bar = dialog.Tabs()->tabBar();
        // A click at the tab's centre changes the page through the tab bar, as a user would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    CLadderNode* Element(int network, const QString& operand) const {
        return RungBuilder::ElementOf(main->GetNetworkAt(network)->GetDiagram(), operand);
    }

    CLogicProgView* view = nullptr;
};

TEST_F(LadderFindCommandsTest, EachCommandOpensTheDialogOnItsPageAndFocusesAnOpenOne) {
    const struct {
        Qt::Key key; // with Ctrl; none: the command through the router
        unsigned command;
        int page;
    } cases[] = {{Qt::Key_F, 0, 0}, {Qt::Key_unknown, CLogicProgView::kReplace, 1}, {Qt::Key_G, 0, 2}};
    for (const auto& c : cases) {
        // Network 1 is made active before the command, so the check below shows that opening the
        // dialog clears the active child.
        main->SetActiveChild(main->GetNetworkAt(1));
        main->GetNetworkAt(1)->Select();
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(view, c.key, Qt::ControlModifier);
        else
            ASSERT_TRUE(frame->Router().Execute(c.command));
        QPointer<CDlgFindReplaceGo> dialog = ActiveDialog();
        ASSERT_NE(dialog, nullptr) << c.page;
        EXPECT_EQ(dialog->parent(), frame.get());
        EXPECT_EQ(dialog->Tabs()->currentIndex(), c.page);
        // A new search starts from the top.
        EXPECT_EQ(main->GetActiveChild(), nullptr);

        // Another command only brings the open dialog back, on the page it shows.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view->setFocus();
        // With the dialog already open, Ctrl+F keeps its page and leaves network 1 active.
        main->SetActiveChild(main->GetNetworkAt(1));
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(ActiveDialog(), dialog.data());
        EXPECT_EQ(dialog->Tabs()->currentIndex(), c.page);
        EXPECT_EQ(main->GetActiveChild(), main->GetNetworkAt(1));

        QTest::keyClick(dialog, Qt::Key_Escape);
        // The frame drops its pointer at once, but the dialog is deleted later, so deferred
        // deletes are flushed before the QPointer is checked.
        EXPECT_EQ(frame->GetFindDialog(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view->setFocus();
    }
}

TEST_F(LadderFindCommandsTest, TheDialogsButtonsReachTheLadderViewWhileTheDialogIsActive) {
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    CDlgFindReplaceGo* dialog = ActiveDialog();
    ASSERT_NE(dialog, nullptr);

    // Lower case "m30" still reaches the M30 element of network 30.
    Type(*dialog, 0, 1277, u"m30"_s);
    QTest::keyClick(Control<QComboBox>(*dialog, 0, 1277)->lineEdit(), Qt::Key_Return);
    CLadderNode* found = Element(30, u"M30"_s);
    ASSERT_TRUE(ProcessEventsUntil([&] { return main->GetDeepestActiveChild() == found->GetActiveChild(); }));
    CRect place;
    found->GetActiveChild()->GetAbsoluteDisplayRect(place);
    // The found element is scrolled to kScrollMargin below the top of the view.
    EXPECT_EQ(view->verticalScrollBar()->value(), place.top - CLogicProgView::kScrollMargin);

    ShowTab(*dialog, 1);
    Type(*dialog, 1, 1277, u"Y30"_s);
    Type(*dialog, 1, 1293, u"Y7"_s);
    Click(*dialog, 1, 1272);
    // The click makes exactly one undo step, which turns Y30 of network 30 into Y7.
    ASSERT_TRUE(ProcessEventsUntil([&] { return main->GetCommandManager().GetUndoCount() == 1; }));
    EXPECT_NE(Element(30, u"Y7"_s), nullptr);

    ShowTab(*dialog, 2);
    QLineEdit* number = Control<QLineEdit>(*dialog, 2, 1295);
    // Go-to number 2 lands on network index 1.
    QTest::keyClicks(number, u"2"_s);
    QTest::keyClick(number, Qt::Key_Return);
    CRect second;
    main->GetNetworkAt(1)->GetAbsoluteDisplayRect(second);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return view->verticalScrollBar()->value() == second.top - CLogicProgView::kScrollMargin; }));
    // None of these steps showed a message box.
    EXPECT_EQ(MessageTexts(), QStringList());
}

TEST_F(LadderFindCommandsTest, NothingIsSentOnceTheLadderWindowIsClosed) {
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QPointer<CDlgFindReplaceGo> dialog = ActiveDialog();
    ASSERT_NE(dialog, nullptr);
    ShowTab(*dialog, 1);
    Type(*dialog, 1, 1277, u"M0"_s);
    Type(*dialog, 1, 1293, u"M9"_s);
    // Pending while the window closes, then sent to no window at all.
    Click(*dialog, 1, 1272);
    frame->CloseAllDocuments();
    // Flushing deferred deletes destroys the ladder window before the second click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame->GetMDIArea()->Documents().isEmpty());
    Click(*dialog, 1, 1272);
    QCoreApplication::processEvents();
    // Neither click changed the unit after it was closed.
    EXPECT_EQ(main->GetCommandManager().GetUndoCount(), 0);
    EXPECT_EQ(MessageTexts(), QStringList());
    // The dialog outlives the closed windows and stays the frame's, until TearDown deletes it.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(frame->GetFindDialog(), dialog.data());
}

} // namespace
