/*
 * Tests how the shell application turns outside requests into opened projects: command-line
 * arguments, files dropped on the main frame, entries of the recent-file list, and the stored
 * window placement. Most tests start a TestApp over a private ShellTestFolder registry base
 * through Start. They then read the paths its recording frame was asked to open from `opened`, or
 * set `opens` to choose whether an open succeeds. One test starts the real CBrenlowApp against a
 * project written by WriteNewProjectFile. Two start a second app on the same registry base to
 * check what the first one stored.
 */
#include "platform/RegistryKey.h"
#include "project/CProjectManager.h"
#include "shell/AcceleratorDispatcher.h"
#include "shell/CRecentFileList.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/NewProjectFile.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// A started application with a recording frame in a program folder of its own.
class OpenRequestsTest : public ::testing::Test {
protected:
    // The default argument list holds only the program name, so no project is named. A failed
    // ASSERT here returns from Start only, not from the calling test.
    void Start(const QStringList& arguments = {QStringLiteral("Tessaro")}) {
        folder.AddPelmira();
        app = std::make_unique<TestApp>(folder.RegistryBase());
        ASSERT_TRUE(app->InitInstance(arguments));
    }

    ShellTestFolder folder;
    std::unique_ptr<TestApp> app;
};

// In each case argv starts with the program name. Arguments starting with '-' and empty strings
// are passed over, a relative name is made absolute against the current directory, and names after
// the first project are ignored.
TEST(CommandLineTest, TheFirstArgumentThatIsNoOptionIsTheProject) {
    const QString relative = QDir::current().absoluteFilePath(QStringLiteral("plant.szp"));
    const struct {
        QStringList arguments;
        QString project;
    } cases[] = {
        {{QStringLiteral("Tessaro")}, QString()},
        {{QStringLiteral("Tessaro"), QStringLiteral("/data/a b.szp")}, QStringLiteral("/data/a b.szp")},
        {{QStringLiteral("Tessaro"), QStringLiteral("-nologo"), QStringLiteral("/a.szp"), QStringLiteral("/b.szp")},
         QStringLiteral("/a.szp")},
        {{QStringLiteral("Tessaro"), QStringLiteral("plant.szp")}, relative},
        {{QStringLiteral("Tessaro"), QString(), QStringLiteral("-p")}, QString()},
    };
    // The joined argument list is streamed so that a failure shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(CBrenlowApp::ProjectPathFromCommandLine(c.arguments), c.project)
            << c.arguments.join(u' ').toStdString();
}

// The program's own frame opens a project named on the command line once it is shown, leaving it as the open
// command does: the project's first unit in the active, maximised document window, with the document menu and
// keys (Ctrl+B compiles) in place.
TEST_F(OpenRequestsTest, ACommandLineProjectOpensInTheShownFrameAsTheOpenCommandLeavesIt) {
    folder.AddPelmira();
    // The catalog lets WriteNewProjectFile build model 3120 in this program folder.
    folder.AddCatalog();
    const QString project = QDir(folder.Path()).filePath(QStringLiteral("plant.szp"));
    const QString firstUnit = WriteNewProjectFile(folder.Path(), project, 3120);

    // The real application class is used instead of TestApp, so the frame is the program's own
    // CMainFrame and really opens the file.
    CBrenlowApp started(folder.RegistryBase());
    ASSERT_TRUE(started.InitInstance({QStringLiteral("Tessaro"), project}));
    CMainFrame& frame = *started.GetMainWnd();

    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.GetDocument().GetPath(), project);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("plant.szp"));
    QMdiSubWindow* active = frame.MDIGetActive();
    ASSERT_NE(active, nullptr) << "no active document window";
    EXPECT_EQ(active->windowTitle(), firstUnit);
    EXPECT_TRUE(active->isMaximized());
    // The document menu must replace the startup menu once a project is open.
    EXPECT_EQ(frame.CurrentMenuId(), CMainFrame::kDocumentResourceId);
    // The Ctrl+B binding and the enabled state are both checked, so the keys are in place and the
    // command can run on the open project.
    EXPECT_EQ(frame.Accelerators().CommandFor(QKeyCombination(Qt::ControlModifier, Qt::Key_B)), 32913u);
    EXPECT_TRUE(frame.Router().Update(32913).IsEnabled());
}

TEST_F(OpenRequestsTest, DroppedFilesGoToOpenProjectFile) {
    Start();
    QMimeData data;
    // Only local-file URLs are forwarded to the frame, in drop order. The https URL between them
    // is passed over, and the drag is still accepted.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/one.szp")), QUrl(QStringLiteral("https://example.invalid/x")),
                  QUrl::fromLocalFile(QStringLiteral("/p/two.szp"))});
    const QPoint centre = app->Frame()->rect().center();

    // The enter event goes first, as in a real drag; a frame that refused it would not get the
    // drop in practice.
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app->Frame(), &enter);
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app->Frame(), &drop);

    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(app->Frame()->opened, (QStringList{QStringLiteral("/p/one.szp"), QStringLiteral("/p/two.szp")}));
}

TEST_F(OpenRequestsTest, DroppedFilesAreTakenAsACopyNeverAsAMove) {
    Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/one.szp"))});
    const QPoint centre = app->Frame()->rect().center();
    // Shift asks for a move where the source allows one.
    const struct {
        Qt::DropActions offered;
        Qt::DropAction proposed;
        bool taken;
    } cases[] = {
        {Qt::CopyAction | Qt::MoveAction, Qt::MoveAction, true},
        {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction, true},
        {Qt::CopyAction, Qt::CopyAction, true},
        {Qt::MoveAction, Qt::MoveAction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.offered));
        // `opened` is cleared on each round so that a case sees only its own drop.
        app->Frame()->opened.clear();
        QDragEnterEvent enter(centre, c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        // This checks the premise: with Shift held, Qt proposes Move whenever the source offers
        // it.
        ASSERT_EQ(enter.proposedAction(), c.proposed);
        // Each event's accepted flag is reset before sending, so isAccepted below can only come
        // from the frame's handler.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(app->Frame(), &enter);
        QDragMoveEvent move(centre, c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        move.setAccepted(false);
        QCoreApplication::sendEvent(app->Frame(), &move);
        QDropEvent drop(QPointF(centre), c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(app->Frame(), &drop);

        EXPECT_EQ(enter.isAccepted(), c.taken);
        EXPECT_EQ(move.isAccepted(), c.taken);
        EXPECT_EQ(drop.isAccepted(), c.taken);
        if (c.taken) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
            EXPECT_EQ(move.dropAction(), Qt::CopyAction);
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
            EXPECT_EQ(app->Frame()->opened, QStringList{QStringLiteral("/p/one.szp")});
        } else {
            EXPECT_TRUE(app->Frame()->opened.isEmpty());
        }
    }
}

TEST_F(OpenRequestsTest, DragWithoutFilesIsRefused) {
    Start();
    QMimeData data;
    // Plain text carries no URLs, even when it reads like a path, so the enter event stays refused
    // and nothing is opened.
    data.setText(QStringLiteral("/p/one.szp"));

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(app->Frame(), &enter);

    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(app->Frame()->opened.isEmpty());
}

TEST_F(OpenRequestsTest, RecentFileThatFailsToOpenLeavesTheList) {
    Start();
    app->AddToRecentFileList(QStringLiteral("/p/gone.szp"));
    app->AddToRecentFileList(QStringLiteral("/p/kept.szp"));

    // The list is newest first, so command 57616 opens /p/kept.szp and 57617 opens /p/gone.szp.
    // The attempt made with `opens` false fails and removes only that entry.
    app->Frame()->opens = true;
    EXPECT_TRUE(app->OnCmdMsg(57616, CmdMsg::Command, nullptr));
    app->Frame()->opens = false;
    EXPECT_TRUE(app->OnCmdMsg(57617, CmdMsg::Command, nullptr));
    // Past the eighth entry there is nothing to open.
    EXPECT_TRUE(app->OnCmdMsg(57631, CmdMsg::Command, nullptr));

    // Both attempts are recorded even though the second failed, and the command past the eighth
    // entry adds nothing.
    EXPECT_EQ(app->Frame()->opened, (QStringList{QStringLiteral("/p/kept.szp"), QStringLiteral("/p/gone.szp")}));
    ASSERT_EQ(app->GetRecentFileList().GetSize(), 1);
    EXPECT_EQ(app->GetRecentFileList()[0], QStringLiteral("/p/kept.szp"));

    // The next start reads the shortened list.
    app.reset();
    // The second app reads the same registry base after the first is destroyed, so the shortened
    // list must have been stored there.
    TestApp next(folder.RegistryBase());
    ASSERT_TRUE(next.InitInstance({QStringLiteral("Tessaro")}));
    ASSERT_EQ(next.GetRecentFileList().GetSize(), 1);
    EXPECT_EQ(next.GetRecentFileList()[0], QStringLiteral("/p/kept.szp"));
}

TEST_F(OpenRequestsTest, AnEmptyRecentFileListStandsGreyedThenItsFirstEntryOpens) {
    Start();
    QMenu* project = app->Frame()->menuBar()->actions().at(0)->menu();
    ASSERT_NE(project, nullptr);
    // aboutToShow is emitted before every search so the menu can refresh its recent-file entries.
    // Only visible actions are matched, so hidden slots are skipped.
    const auto entry = [project](const QString& text) -> QAction* {
        emit project->aboutToShow();
        for (QAction* action : project->actions())
            if (action->isVisible() && action->text() == text)
                return action;
        return nullptr;
    };

    QAction* placeholder = entry(QStringLiteral("Recent File"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());

    app->AddToRecentFileList(QStringLiteral("/p/plant.szp"));
    // The entry reads "&1" plus the file name without its folder; the ampersand marks the
    // mnemonic.
    QAction* first = entry(QStringLiteral("&1 plant.szp"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEnabled());
    first->trigger();
    EXPECT_EQ(app->Frame()->opened, QStringList{QStringLiteral("/p/plant.szp")});
}

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesAtMostEight) {
    // Ten distinct adds overflow the capacity of eight and drop 1 and 2. Re-adding 5 moves it to
    // the front instead of duplicating it, which gives 5, 10, 9, 8, 7, 6, 4, 3.
    CRecentFileList list(8);
    for (int i = 1; i <= 10; ++i)
        list.Add(QStringLiteral("/p/%1.szp").arg(i));
    list.Add(QStringLiteral("/p/5.szp"));

    ASSERT_EQ(list.GetSize(), 8);
    EXPECT_EQ(list[0], QStringLiteral("/p/5.szp"));
    EXPECT_EQ(list[1], QStringLiteral("/p/10.szp"));
    EXPECT_EQ(list[7], QStringLiteral("/p/3.szp"));
    // Indexing one past the end gives an empty string.
    EXPECT_TRUE(list[8].isEmpty());
}

TEST_F(OpenRequestsTest, StoredPlacementIsRestoredAndCloseStoresIt) {
    folder.AddPelmira();
    const QRect placed(40, 50, 420, 310);
    {
        // A plain QWidget produces the saveGeometry bytes, written under the key and value name
        // the frame reads at start. The block ends before the app starts, so the key object is
        // gone by then.
        QWidget model;
        model.setGeometry(placed);
        RegistryKey key(QStringLiteral("TessaroCHS"), QStringLiteral("Tessaro"), folder.RegistryBase());
        ASSERT_TRUE(key.WriteBinary(QStringLiteral("Settings/MainFrame"), QStringLiteral("WindowPlacement"),
                                    model.saveGeometry()));
    }
    app = std::make_unique<TestApp>(folder.RegistryBase());
    ASSERT_TRUE(app->InitInstance({QStringLiteral("Tessaro")}));

    EXPECT_TRUE(app->Frame()->isVisible());
    EXPECT_EQ(app->Frame()->geometry(), placed);

    app->Frame()->setGeometry(QRect(60, 70, 500, 400));
    // Closing must store the new geometry; the next start on the same registry base expects 60,
    // 70, 500 by 400.
    app->Frame()->close();
    app.reset();

    TestApp next(folder.RegistryBase());
    ASSERT_TRUE(next.InitInstance({QStringLiteral("Tessaro")}));
    EXPECT_EQ(next.Frame()->geometry(), QRect(60, 70, 500, 400));
}

TEST_F(OpenRequestsTest, WithoutStoredPlacementTheWindowIsShownNormally) {
    // With nothing stored under Settings/MainFrame, the frame is shown neither minimised nor
    // maximised.
    Start();

    EXPECT_TRUE(app->Frame()->isVisible());
    EXPECT_FALSE(app->Frame()->isMinimized());
    EXPECT_FALSE(app->Frame()->isMaximized());
}

} // namespace
