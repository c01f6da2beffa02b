// Road 3: the memory a refused open and a closed project leave behind, and what opens after another take. Whatever
// a project's read took (its file's bytes, the model, its layout, the build's copy on the compile thread) goes back
// to the system when the project is refused, before its message shows, or closed, also when another project is
// opened in its place.
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/LaidOutNetworks.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RoadApp.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeapMemory.h"
#include "tests/support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kOpenFailed = 648;
constexpr int kNotProjectFile = 650;
constexpr std::size_t kMB = std::size_t(1) << 20;

// The bytes of the mappings advised to huge pages: the kernel fills those up to whole 2 MB pages while the program
// idles, also where only a few of their pages hold blocks.
std::size_t AdvisedToHugePages() {
    std::ifstream smaps("/proc/self/smaps");
    std::size_t advised = 0;
    std::size_t size = 0;
    for (std::string line; std::getline(smaps, line);) {
        if (line.rfind("Size:", 0) == 0)
            size = std::stoul(line.substr(5)) * 1024;
        else if (line.rfind("VmFlags:", 0) == 0 && (line + ' ').find(" hg ") != std::string::npos)
            advised += size;
    }
    return advised;
}

class Road3ProjectMemoryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Started()); }

    // A saved project whose main program holds `networks` networks, closed again.
    void MakeProject(const QString& path, int networks) {
        ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR"));
        app.Frame().CloseAllDocuments();
        CLogicProg* main = app.Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead();
        ASSERT_NE(main, nullptr);
        const qsizetype empty = main->GetNetworkCount();
        for (int i = 0; i < networks; ++i)
            RungBuilder::Fill(main->AddNetwork()->GetDiagram(),
                              QStringLiteral("[LD(X%1) | LD(M%2)] LDI(X%3) [OUT(Y%1) | ADD(D%2,K1,D%2)]")
                                  .arg(i % 8)
                                  .arg(i % 900)
                                  .arg((i + 3) % 8));
        for (qsizetype i = 0; i < empty; ++i)
            main->TakeNetworkAt(0);
        app.Frame().GetDocument().SetModified();
        ProjectSteps::SaveAs(app, prompts, path);
        Close();
    }

    // Open from the menu; the window lays the main program out while the user looks at it.
    void Open(const QString& path) {
        prompts.AnswerFileDialog(path);
        ASSERT_TRUE(app.ClickMenuCommand(ProjectCommands::kOpenProject));
        ASSERT_TRUE(app.Frame().IsProjectLoaded());
        const CLogicProg* main = app.Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead();
        EXPECT_TRUE(ProcessEventsUntil([main] { return main->GetLaidOutNetworks().IsWhole(); }));
    }
    // The windows closed first, then the project; a closed window goes as the event loop turns after it.
    void Close() {
        for (QMdiSubWindow* window : app.Frame().GetMDIArea()->Documents())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectSteps::Close(app);
    }

    // Open from the menu of a file that is refused with these messages; what the process holds as the first one
    // shows, when asked.
    void OpenRefused(const QString& path, const QList<int>& messages, HeldMemory* asked = nullptr) {
        QStringList expected;
        for (const int message : messages) {
            prompts.AnswerMessageBox([asked, first = expected.isEmpty()](const MessageBoxRequest&) {
                if (first && asked)
                    *asked = HeldMemory();
                return IDOK;
            });
            expected << PromptPort::LoadString(message);
        }
        const qsizetype shown = prompts.Shown().size();
        prompts.AnswerFileDialog(path);
        ASSERT_TRUE(app.ClickMenuCommand(ProjectCommands::kOpenProject));
        QStringList texts;
        for (const ShownPrompt& prompt : prompts.Shown().mid(shown))
            if (prompt.kind == ShownPrompt::Kind::MessageBox)
                texts << prompt.text;
        EXPECT_EQ(texts, expected);
        EXPECT_FALSE(app.Frame().IsProjectLoaded());
    }

    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    RoadApp app{folder};
};

TEST_F(Road3ProjectMemoryTest, ARefusedOpenLeavesTheMemoryAsItWas) {
    const QString project = folder.WorkPath(QStringLiteral("大.szp"));
    MakeProject(project, 3000);
    const QByteArray bytes = ReadFileBytes(project);
    QByteArray noise(24 * qsizetype(kMB), '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    const struct {
        const char* name;
        QByteArray bytes;
        QList<int> messages;
    } cases[] = {
        {"a file that is no project", noise, {kNotProjectFile, kOpenFailed}},
        {"a project cut short", bytes.left(bytes.size() / 2), {kOpenFailed}},
    };
    // The messages' way taken once before.
    const QString small = folder.WorkPath(QStringLiteral("小.szp"));
    WriteFileBytes(small, noise.left(4096));
    OpenRefused(small, {kNotProjectFile, kOpenFailed});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.WorkPath(QStringLiteral("拒绝.szp"));
        WriteFileBytes(path, c.bytes);
        const HeldMemory before;
        HeldMemory asked;
        OpenRefused(path, c.messages, &asked);
        const HeldMemory after;
        EXPECT_LT(asked.resident, before.resident + 5 * kMB) << "the file's bytes or the half-read project still live";
        EXPECT_LT(after.committed, before.committed + 2 * kMB);
        EXPECT_LT(after.resident, before.resident + 5 * kMB);
    }
}

TEST_F(Road3ProjectMemoryTest, AClosedProjectGivesItsMemoryBackAfterItsBuild) {
    const QString small = folder.WorkPath(QStringLiteral("小.szp"));
    const QString large = folder.WorkPath(QStringLiteral("大.szp"));
    MakeProject(small, 50);
    Open(small);
    PlcSteps::Build(app);
    Close();
    const HeldMemory closedSmall;

    MakeProject(large, 8000);
    Open(large);
    const HeldMemory open;
    PlcSteps::Build(app);
    Close();
    const HeldMemory closed;

    ASSERT_GT(open.resident, closedSmall.resident + 20 * kMB) << "the project is too small to show anything";
    EXPECT_LT(closed.resident, closedSmall.resident + closedSmall.resident / 10);
    // Nor does it come back while the program idles.
    EXPECT_EQ(AdvisedToHugePages(), 0u);
}

// A project opened again and again holds what it held after its first open. The pages the process holds are the
// measure: mimalloc counts as committed the whole segments its threads' heaps take at once, most of their pages never
// written, and not the project's own space.
TEST_F(Road3ProjectMemoryTest, AProjectOpenedAgainHoldsWhatItHeldOnce) {
    const QString large = folder.WorkPath(QStringLiteral("大.szp"));
    MakeProject(large, 8000);
    Open(large);
    const HeldMemory once;
    for (int again = 1; again <= 3; ++again) {
        SCOPED_TRACE(again);
        Open(large);
        const HeldMemory held;
        EXPECT_LT(held.resident, once.resident + once.resident / 10);
    }
}

// A small project opened over large ones holds what it holds opened before them: nothing of theirs stays.
TEST_F(Road3ProjectMemoryTest, ASmallProjectOpenedOverLargeOnesHoldsWhatItHeldBefore) {
    const QString small = folder.WorkPath(QStringLiteral("小.szp"));
    const QString large = folder.WorkPath(QStringLiteral("大.szp"));
    const QString other = folder.WorkPath(QStringLiteral("另一个.szp"));
    MakeProject(small, 50);
    MakeProject(large, 8000);
    WriteFileBytes(other, ReadFileBytes(large));
    Open(small);
    const HeldMemory before;
    Open(large);
    Open(other);
    Open(small);
    const HeldMemory over;
    EXPECT_LT(over.resident, before.resident + before.resident / 10);
}

} // namespace
