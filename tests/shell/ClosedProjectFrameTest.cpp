// Every command that closes the open project and opens none in its place leaves the frame as 工程 > 关闭工程 does:
// its title, an empty project tree and no document window.
#include "shell/CMDITabGroups.h"
#include "tests/shell/ProjectTreeFixture.h"

#include <QMdiSubWindow>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

using namespace Qt::StringLiterals;

// What the frame shows of the project.
struct FrameShows {
    // The frame's title, the text of every tree item in iteration order, and the title of each
    // document window.
    QString title;
    QStringList treeItems;
    QStringList windows;
    bool operator==(const FrameShows&) const = default;
};

// Lets gtest print both sides when two FrameShows differ.
void PrintTo(const FrameShows& shows, std::ostream* out) {
    *out << "title \"" << shows.title.toStdString() << "\", tree [" << shows.treeItems.join(u", "_s).toStdString()
         << "], windows [" << shows.windows.join(u", "_s).toStdString() << "]";
}

class ClosedProjectFrameTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    // A new project with its main program and its symbol table open in windows.
    void OpenAProject() {
        NewProject();
        // NewProject opens the main program; double-clicking the symbol table opens the second
        // window.
        DoubleClick(Find(CProjectTreeCtrl::ItemKind::SymbolTable));
        ASSERT_EQ(Shows().windows.size(), 2);
        // The closing asks to save the new project: no.
        prompts.AnswerMessageBox(IDNO);
    }

    FrameShows Shows() const {
        // Deferred deletes are sent first, so closed windows are already gone from the list.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameShows shows{frame->windowTitle(), {}, {}};
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
            shows.treeItems << (*it)->text(0);
        for (const QMdiSubWindow* window : frame->GetMDIArea()->Documents())
            shows.windows << window->windowTitle();
        return shows;
    }
};

TEST_F(ClosedProjectFrameTest, EveryCommandThatLeavesNoProjectShowsWhatClosingItShows) {
    OpenAProject();
    ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
    // The state after 关闭工程 is the reference. Every case must reach the same title, tree and
    // windows, and leave no project loaded.
    const FrameShows closed = Shows();
    ASSERT_EQ(closed.title, u"Brenlow"_s);
    ASSERT_TRUE(closed.treeItems.isEmpty());
    ASSERT_TRUE(closed.windows.isEmpty());

    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"a project file that does not open",
         [this] {
             // A file with no project in it; OK answers the error box.
             prompts.AnswerFileDialog(WriteWork(u"damaged.szp"_s, "no project in here"));
             prompts.AnswerMessageBox(IDOK);
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
         }},
        {"打开工程 with its file dialog cancelled",
         [this] {
             prompts.AnswerFileDialog(QString());
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
         }},
        {"新建工程 with its model dialog cancelled",
         [this] {
             prompts.AnswerDialog(IDCANCEL);
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kNewProject));
         }},
        {"an import with its file dialog cancelled",
         [this] {
             prompts.AnswerFileDialog(QString());
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kImportProject));
         }},
        {"an import that fails",
         [this] {
             prompts.AnswerFileDialog(WriteWork(u"broken.lst"_s, "LD X0\r\nNOSUCH 1 2 3\r\n"));
             prompts.AnswerDialog(IDOK);
             // The failed import may raise several boxes, and each one is answered OK. The blanket
             // answer is removed again afterwards, so later cases are unaffected.
             prompts.AnswerOtherMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
             ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kImportProject));
             prompts.AnswerOtherMessageBoxes({});
         }},
    };
    for (const auto& c : cases) {
        // A fresh project is opened before each case, so each command has an open project to
        // close.
        OpenAProject();
        c.command();
        EXPECT_FALSE(frame->IsProjectLoaded()) << c.what;
        EXPECT_EQ(Shows(), closed) << c.what;
    }
}

} // namespace
