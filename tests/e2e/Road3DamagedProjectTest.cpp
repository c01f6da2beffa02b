// Road 3: the faults a user meets on the way, each ending in its message with nothing else changed.
#include "platform/PromptPort.h"
#include "shell/CMainFrame.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Resource ids of the message boxes that opening a damaged project can show.
constexpr int kProjectFileMissing = 647;
constexpr int kOpenFailed = 648;
constexpr int kNotProjectFile = 650;

// A project in the recent list whose file was damaged, replaced by a folder or removed since: opening it from the
// list shows the message, takes the entry off the list and changes nothing else.
TEST(Road3FaultsTest, DamagedProjectInTheRecentList) {
    // Each case pairs a kind of damage with the messages it must show, in the order they appear.
    enum class Damage { Truncated, Garbage, Folder, Gone };
    const struct {
        const char* name;
        Damage damage;
        QList<int> messages;
    } cases[] = {
        {"cut short", Damage::Truncated, {kOpenFailed}},
        {"overwritten", Damage::Garbage, {kNotProjectFile, kOpenFailed}},
        {"a folder in its place", Damage::Folder, {kOpenFailed}},
        {"gone", Damage::Gone, {kProjectFileMissing}},
    };
    // Every case gets its own folder, prompts and app, so no case inherits another's recent list,
    // config or registry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        E2eProgramFolder folder;
        ScriptedPrompts prompts;
        RoadApp app(folder);
        Road road;
        const QString kept = folder.WorkPath(QStringLiteral("保留.szp"));
        const QString damaged = folder.WorkPath(QStringLiteral("损坏.szp"));
        QByteArray configBefore, keptBefore, damagedBefore;
        QString titleBefore;

        road.Step("start", [&] { ASSERT_TRUE(app.Started()); });
        road.Step("two saved projects in the recent list", [&] {
            // `damaged` is saved after `kept`, so it becomes the most recent entry, &1.
            for (const QString& path : {kept, damaged}) {
                ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR"));
                ProjectSteps::SaveAs(app, prompts, path);
                ProjectSteps::Close(app);
            }
            EXPECT_EQ(app.RecentFileEntries(), (QStringList{"&1 损坏.szp", "&2 保留.szp"}));
        });
        road.Step("damage the last one", [&] {
            switch (c.damage) {
            case Damage::Truncated:
                // Only the first 40 bytes of the saved project are kept.
                WriteFileBytes(damaged, ReadFileBytes(damaged).left(40));
                break;
            case Damage::Garbage:
                // The file is overwritten with 3000 bytes of 0xA5.
                WriteFileBytes(damaged, QByteArray(3000, '\xA5'));
                break;
            case Damage::Folder:
                ASSERT_TRUE(QFile::remove(damaged));
                // A directory now stands at the project's path.
                ASSERT_TRUE(QDir().mkpath(damaged));
                break;
            case Damage::Gone:
                ASSERT_TRUE(QFile::remove(damaged));
                break;
            }
            // The snapshots are taken after the damage, so the checks below compare only what
            // opening the entry changed.
            configBefore = folder.Read(QStringLiteral("config.ini"));
            titleBefore = app.Frame().windowTitle();
            keptBefore = ReadFileBytes(kept);
            damagedBefore = ReadFileBytes(damaged);
        });
        road.Step("open it from the recent list", [&] {
            const qsizetype shown = prompts.Shown().size();
            QStringList expected;
            // One OK answer is queued for each expected message, and the expected texts are built
            // in the same order.
            for (const int message : c.messages) {
                prompts.AnswerMessageBox(IDOK);
                expected << PromptPort::LoadString(message);
            }
            ASSERT_TRUE(app.ClickRecentFile(QStringLiteral("损坏.szp")));
            QStringList texts;
            // Only the prompts shown after the click are collected.
            for (const ShownPrompt& prompt : prompts.Shown().mid(shown))
                texts << prompt.text;
            EXPECT_EQ(texts, expected);
        });
        road.Step("the entry is gone and nothing else changed", [&] {
            EXPECT_FALSE(app.Frame().IsProjectLoaded());
            EXPECT_EQ(app.Frame().windowTitle(), titleBefore);
            // The damaged entry is gone, and the kept project moves up to &1.
            EXPECT_EQ(app.RecentFileEntries(), QStringList{"&1 保留.szp"});
            EXPECT_EQ(ReadFileBytes(damaged), damagedBefore);
            EXPECT_EQ(ReadFileBytes(kept), keptBefore);
            EXPECT_EQ(folder.Read(QStringLiteral("config.ini")), configBefore);
        });
        road.Step("exit", [&] {
            app.Exit();
            // The registry file written at exit still lists the kept project and no longer lists
            // the damaged one.
            EXPECT_TRUE(ReadFileBytes(folder.RegistryFile()).contains("保留.szp"));
            EXPECT_FALSE(ReadFileBytes(folder.RegistryFile()).contains("损坏.szp"));
        });
    }
}

} // namespace
