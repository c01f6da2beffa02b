/*
 * Tests CAboutDlg, which builds the about box from the Pelmira resource library and fills static
 * control 1251 with the text of version.txt in the program folder. Each case builds a new test
 * folder and library, so no file written for one case carries into the next. The text is decoded
 * from GBK, shown as plain text and cut at kMaxVersionFileSize. The last test reaches the box
 * through the application's about command.
 */
#include "platform/TextCodec.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CAboutDlg.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A placeholder is returned when the label is missing, so a failed comparison prints a readable
// value instead of the test dereferencing null.
QString VersionText(const QDialog& dialog) {
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("c1251"));
    return label != nullptr ? label->text() : QStringLiteral("(no static 1251)");
}

TEST(AboutDlgTest, VersionTextComesFromVersionTxt) {
    const QString chinese = QStringLiteral("Tessaro 版本 2.1.0 测试版");
    const struct {
        const char* name;
        std::optional<QByteArray> file;
        QString shown;
    } cases[] = {
        {"no file", std::nullopt, QStringLiteral("Version:1.0.0.0")},
        {"GBK text", TextCodec::ToGbk(chinese), chinese},
        {"empty file", QByteArray(), QStringLiteral("Tessaro Version 1.0.0.3 beta")},
        {"markup stays text", QByteArray("<b>1.2</b>"), QStringLiteral("<b>1.2</b>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellTestFolder folder;
        folder.AddPelmira();
        if (c.file)
            folder.WriteFile(QStringLiteral("version.txt"), *c.file);
        ResourceLibrary resources;
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));

        const CAboutDlg about(resources);

        EXPECT_EQ(VersionText(about.GetDialog()), c.shown);
        EXPECT_EQ(about.GetDialog().findChild<QLabel*>(QStringLiteral("c1251"))->textFormat(), Qt::PlainText);
    }
}

// The file is 1000 bytes over the cap; since every byte is one ASCII character, the shown text
// must be exactly kMaxVersionFileSize characters long.
TEST(AboutDlgTest, LargeVersionFileIsReadUpToTheCap) {
    ShellTestFolder folder;
    folder.AddPelmira();
    folder.WriteFile(QStringLiteral("version.txt"), QByteArray(CAboutDlg::kMaxVersionFileSize + 1000, 'v'));
    ResourceLibrary resources;
    ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));

    const CAboutDlg about(resources);

    EXPECT_EQ(VersionText(about.GetDialog()).size(), CAboutDlg::kMaxVersionFileSize);
}

TEST(AboutDlgTest, AboutCommandShowsTheBoxUntilOk) {
    ShellTestFolder folder;
    folder.AddPelmira();
    folder.WriteFile(QStringLiteral("version.txt"), TextCodec::ToGbk(QStringLiteral("版本 3")));
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Tessaro")}));
    ScriptedPrompts prompts;
    QString seen;
    // The script runs when the modal box appears: it records the version text and clicks c1 to
    // close the box, so OnCmdMsg can return.
    prompts.DriveDialog([&](QDialog& dialog) {
        seen = VersionText(dialog);
        dialog.findChild<QAbstractButton*>(QStringLiteral("c1"))->click();
    });

    // The command must count as handled and show exactly one dialog, with the Chinese caption for
    // the about box.
    EXPECT_TRUE(app.OnCmdMsg(CBrenlowApp::kAboutCommand, CmdMsg::Command, nullptr));

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].caption, QStringLiteral("关于 Tessaro"));
    EXPECT_EQ(seen, QStringLiteral("版本 3"));
}

} // namespace
