// Command 57606 (打印(&P)... without a document, 打印设置(&R)... with one): Qt's print set-up dialog for the
// program's printer, whose settings stay chosen while the program runs.
#include "shell/CommandActions.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

constexpr unsigned kPrintSetup = 57606;

QRadioButton* Orientation(QDialog& dialog, const char* name) {
    auto* radio = dialog.findChild<QRadioButton*>(QLatin1String(name));
    EXPECT_NE(radio, nullptr) << name;
    return radio;
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
}

TEST(PrintSetupTest, TheChosenPageSettingsStayWhileTheProgramRunsAndCancelKeepsThem) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Tessaro")}));
    ScriptedPrompts prompts;
    app.Frame()->RefreshCommands();
    QAction* entry = app.Frame()->Commands().Action(kPrintSetup);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled()) << "the print set-up entry is greyed";

    prompts.DriveDialog([](QDialog& dialog) {
        ASSERT_TRUE(Orientation(dialog, "portrait")->isChecked());
        Orientation(dialog, "landscape")->click();
        Press(dialog, QDialogButtonBox::Ok);
    });
    entry->trigger();
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_TRUE(Orientation(dialog, "landscape")->isChecked());
        Orientation(dialog, "portrait")->click();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    entry->trigger();
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_TRUE(Orientation(dialog, "landscape")->isChecked());
        dialog.reject();
    });
    entry->trigger();

    ASSERT_EQ(prompts.Shown().size(), 3);
    for (const ShownPrompt& shown : prompts.Shown())
        EXPECT_EQ(shown.dialogClass, QStringLiteral("QPageSetupDialog"));
}

} // namespace
