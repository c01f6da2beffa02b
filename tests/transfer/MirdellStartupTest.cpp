// The transfer utility's start-up: in process with a program folder of the test's own, and the built program.
#include "platform/GuiThread.h"
#include "platform/PromptPort.h"
#include "platform/RegistryKey.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "transfer/MirdellApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

TEST(MirdellStartup, SharesTheMainProgramsStartUpAndShowsTheEmptyLoaderAsItsOnlyWindow) {
    ShellTestFolder folder;
    folder.AddPelmira();
    ScriptedPrompts prompts;
    MirdellApp app(folder.RegistryBase());
    prompts.DriveDialog([&](QDialog& dialog) {
        // The shared steps ran first: the settings file with its defaults, the registry key, the templates.
        EXPECT_TRUE(folder.ReadFile(QStringLiteral("config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        EXPECT_NE(app.GetRegistryKey(), nullptr);
        EXPECT_EQ(app.GetDocTemplates().size(), 4u);
        EXPECT_EQ(dialog.windowTitle(), "Mirdell");
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("c1304"))->text().isEmpty());
        EXPECT_EQ(PromptPort::LoadString(59394), "Tessaro");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(app.Run(), 0);
    GuiThread::Detail::Reopen();
    // Closing the loader ran the shutdown, which took the texts of the library back.
    EXPECT_TRUE(PromptPort::LoadString(59394).isEmpty());
    ASSERT_EQ(prompts.Shown().size(), 1);
}

TEST(MirdellStartup, BuiltProgramIgnoresAProjectFileArgumentAndEndsOnTerm) {
    ProgramCopy copy(QStringLiteral("Mirdell"));
    const QString project = copy.File(QStringLiteral("plant.szp"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Not a project: opening it would stop the program at an error message.
    file.write("not a project");
    file.close();
    QProcess process;
    copy.RunUntilSignal(SIGTERM, process, {project});

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(copy.Read(QStringLiteral("program/config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
    EXPECT_EQ(copy.Read(QStringLiteral("plant.szp")), QByteArray("not a project"));
}
