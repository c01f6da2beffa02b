// The project commands and the ladder windows of a real frame: the tree opens and activates a unit's window;
// closing, deleting, renaming, importing and new, open or close project keep the windows in step with the units.
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/BuildCommands.h"
#include "shell/CMDITabGroups.h"
#include "shell/ProjectContentCommands.h"
#include "tests/pmwconv/PmwImage.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

namespace {

using Kind = CProjectTreeCtrl::ItemKind;

// Runs a real CMainFrame with its project tree; each test starts from a new project, whose main
// program window is already open.
class ProjectLadderWindowsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
    }

    QTreeWidgetItem* UnitItem(const CLogicProg* unit) const {
        // Tree items are labelled with the address label, a colon and the unit name.
        return Find(Kind::ProgramUnit, unit->GetAddressLabel() + QLatin1Char(':') + unit->GetName());
    }
    // The units shown in document windows, after the closed ones went.
    QList<CLogicProg*> WindowUnits() const {
        QApplication::processEvents();
        QList<CLogicProg*> units;
        // Only ladder views count; document windows of any other kind are skipped.
        for (QMdiSubWindow* document : frame->GetMDIArea()->Documents())
            if (auto* view = qobject_cast<CLogicProgView*>(document->widget()))
                units << view->GetUnit();
        return units;
    }
    CLogicProgView* ActiveView() const {
        QMdiSubWindow* active = frame->MDIGetActive();
        return active != nullptr ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
    }
    // Null when no window is active or the active one is not a ladder view.
    CLogicProg* ActiveUnit() const { return ActiveView() != nullptr ? ActiveView()->GetUnit() : nullptr; }
    // Answers the save question when the project holds changes.
    void WithoutSaving() {
        // The answer is queued only when the save question will come, so no unused answer is left
        // behind.
        if (Document().IsModified())
            prompts.AnswerMessageBox(IDNO);
    }
};

// Double-clicking a unit whose window is open activates that window rather than opening a second
// one, so two windows remain.
TEST_F(ProjectLadderWindowsTest, TheTreeOpensAUnitsWindowOnceAndActivatesIt) {
    CLogicProg* main = Units().GetHead();
    CLogicProg* sub = Units().GetAt(1);
    ASSERT_EQ(WindowUnits(), QList<CLogicProg*>{main});

    DoubleClick(UnitItem(sub));
    EXPECT_EQ(ActiveUnit(), sub);
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), sub->GetName());
    DoubleClick(UnitItem(main));
    EXPECT_EQ(ActiveUnit(), main);
    DoubleClick(UnitItem(sub));
    EXPECT_EQ(ActiveUnit(), sub);
    EXPECT_EQ(WindowUnits(), (QList<CLogicProg*>{main, sub}));
}

TEST_F(ProjectLadderWindowsTest, DeletingAUnitClosesItsWindowAndClosingTheProjectClosesAll) {
    CLogicProg* main = Units().GetHead();
    CLogicProg* sub = Units().GetAt(1);
    DoubleClick(UnitItem(sub));
    ASSERT_EQ(ActiveUnit(), sub);

    // A single click selects the unit in the tree, which is the selection the delete command acts
    // on.
    Click(UnitItem(sub));
    ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kDeleteProgramUnit));
    EXPECT_EQ(WindowUnits(), QList<CLogicProg*>{main});
    // Once the deleted unit's window closes, the main program window becomes the active one.
    EXPECT_EQ(ActiveUnit(), main);

    WithoutSaving();
    ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
    EXPECT_TRUE(WindowUnits().isEmpty());
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
}

TEST_F(ProjectLadderWindowsTest, RenamingAUnitRetitlesItsWindow) {
    CLogicProg* sub = Units().GetAt(1);
    DoubleClick(UnitItem(sub));
    QMdiSubWindow* window = frame->MDIGetActive();
    ASSERT_NE(window, nullptr);

    // The rename goes through the properties dialog; the window title and the tree item, looked up
    // by the new name, both follow it.
    prompts.DriveDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("c1045"))->setText(QStringLiteral("搅拌"));
        dialog.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    });
    ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kProgramUnitProperties));
    ASSERT_EQ(sub->GetName(), QStringLiteral("搅拌"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("搅拌"));
    EXPECT_EQ(ActiveUnit(), sub);
    EXPECT_NE(UnitItem(sub), nullptr);
    EXPECT_EQ(WindowUnits().size(), 2);
}

TEST_F(ProjectLadderWindowsTest, AnImportIntoAProjectWithAnOpenWindowShowsTheImportedUnit) {
    const QString listing = Work(QStringLiteral("prog.lst"));
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LD X0\r\nOUT Y0\r\nLD X1\r\nOUT Y1\r\nEND");
    file.close();
    // The second source is a PMW image written by the test helper.
    const QString pmw = PmwImage().Program("00 24 00 C5 0F 00").WriteTo(work.path(), QStringLiteral("plant.pmw"));

    for (const QString& path : {listing, pmw}) {
        SCOPED_TRACE(path.toStdString());
        // Each import replaces a project that has an open window: the first from the new project,
        // the second from the previous import.
        ASSERT_FALSE(WindowUnits().isEmpty());
        WithoutSaving();
        prompts.AnswerFileDialog(path);
        // This answer confirms the import dialog after the file is chosen.
        prompts.AnswerDialog(IDOK);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kImportProject));
        ASSERT_TRUE(frame->IsProjectLoaded());

        CLogicProg* imported = Units().GetHead();
        EXPECT_EQ(WindowUnits(), QList<CLogicProg*>{imported});
        CLogicProgView* view = ActiveView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetUnit(), imported);
        EXPECT_EQ(frame->MDIGetActive()->windowTitle(), imported->GetName());
        // Painted and laid out for the imported networks.
        ASSERT_TRUE(ProcessEventsUntil([&] { return view->isVisible() && !imported->NeedsLayout(); }));
        EXPECT_GT(imported->GetNetworkCount(), 0);
    }
}

// Writing the project, to its file or for a build, leaves the open windows as they are laid out: nothing is
// laid out again and the scroll range stays.
TEST_F(ProjectLadderWindowsTest, SavingOrBuildingKeepsTheLayoutOfAnOpenWindow) {
    CLogicProg* main = Units().GetHead();
    while (main->GetNetworkCount() > 0)
        main->TakeNetworkAt(0);
    // Rungs of one and of two paths; the MC without its MCR ends the build before the C compiler.
    AddNetwork(*main, QStringLiteral("LD(X1) MC(N0,M10)"));
    // Odd i gives a rung of one path and even i a rung of two parallel paths, 200 rungs after the
    // first.
    for (int i = 0; i < 200; ++i)
        AddNetwork(*main,
                   (i % 2 ? QStringLiteral("LD(M%1) OUT(Y%1)") : QStringLiteral("[LD(M%1) | LD(X2)] OUT(M%1)")).arg(i));
    SaveAs(Work(QStringLiteral("plant.szp")));
    CLogicProgView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetUnit(), main);
    view->viewport()->repaint();
    // The reference scroll range and display height are taken only once the whole unit is laid
    // out.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !main->NeedsLayout() && main->GetLaidOutNetworks().IsWhole(); }));
    const int range = view->verticalScrollBar()->maximum();
    const int height = main->GetDisplayRect().Height();

    const struct {
        const char* name;
        unsigned command;
    } writes[] = {{"save", ProjectCommands::kSaveProject}, {"build", BuildCommands::kCompile}};
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        // Setting the flag gives the save and the build something to write; a cleared flag
        // afterwards shows the write took place.
        Document().SetModified();
        ASSERT_TRUE(frame->Router().Execute(write.command));
        EXPECT_TRUE(main->GetLaidOutNetworks().IsWhole());
        EXPECT_FALSE(main->NeedsLayout());
        // The build runs asynchronously, so its end is awaited before the layout is measured
        // again.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Document().IsBuildRunning(); }));
        EXPECT_FALSE(Document().IsModified()); // the project was written
        view->viewport()->repaint();
        EXPECT_EQ(main->GetDisplayRect().Height(), height);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), range);
    }
}

TEST_F(ProjectLadderWindowsTest, NewOpenAndCloseProjectLeaveNoStaleLadderWindow) {
    // The saved file gives the open case something to load.
    SaveAs(Work(QStringLiteral("plant.szp")));
    const struct {
        const char* name;
        std::function<void()> run;
        bool windowAfter;
    } cases[] = {
        {"new", [&] { NewProject(); }, true},
        {"open",
         [&] {
             prompts.AnswerFileDialog(Work(QStringLiteral("plant.szp")));
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
         },
         true},
        {"close", [&] { ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The close case leaves no project, so a new one is made before any later case.
        if (!frame->IsProjectLoaded())
            NewProject();
        // Each case starts with the subroutine's window open beside the main program's.
        DoubleClick(UnitItem(Units().GetAt(1)));
        ASSERT_EQ(WindowUnits().size(), 2);
        WithoutSaving();
        c.run();
        if (c.windowAfter) {
            // After a new or an opened project, only the main program window is shown and active.
            EXPECT_EQ(WindowUnits(), QList<CLogicProg*>{Units().GetHead()});
            EXPECT_EQ(ActiveUnit(), Units().GetHead());
        } else {
            EXPECT_TRUE(WindowUnits().isEmpty());
        }
    }
}

} // namespace
