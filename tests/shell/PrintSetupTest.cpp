// Command 57606 (打印(&P)... without a document, 打印设置(&R)... with one): Qt's print set-up dialog for the
// program's printer, whose settings stay chosen while the program runs.
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "shell/CommandActions.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"
#include "tests/support/ModalWindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The command id of the print set-up entry.
constexpr unsigned kPrintSetup = 57606;

// Finds the dialog's radio button by its object name. A missing button is recorded as a failure
// that names it.
QRadioButton* Orientation(QDialog& dialog, const char* name) {
    auto* radio = dialog.findChild<QRadioButton*>(QLatin1String(name));
    EXPECT_NE(radio, nullptr) << name;
    return radio;
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    // The ASSERT returns only from this helper, so the test goes on after a missing button box.
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
}

// Chooses the entry, which brings up Qt's dialog as the program shows it; `use` works it while it is open and
// closes it.
void ChooseAndUse(QAction& entry, const std::function<void(QDialog&)>& use) {
    const bool shown = UseModalWindowShownBy<QPageSetupDialog>([&] { entry.trigger(); },
                                                               [&](QPageSetupDialog& dialog) {
                                                                   use(dialog);
                                                                   // If `use` left the dialog open, rejecting it ends
                                                                   // the dialog, so the entry's trigger can return.
                                                                   if (dialog.isVisible())
                                                                       dialog.reject();
                                                               });
    EXPECT_TRUE(shown) << "no print set-up dialog";
}

// The first run starts in portrait, picks landscape and presses OK. The second run must see
// landscape, picks portrait and cancels. The third run must still see landscape.
TEST(PrintSetupTest, TheChosenPageSettingsStayWhileTheProgramRunsAndCancelKeepsThem) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Tessaro")}));
    QtPromptResponder qtDialogs;
    // The program's prompts go to the Qt responder, so the set-up comes up as a QPageSetupDialog
    // that the helpers can find.
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    // The commands are refreshed first, so the entry's enabled state reflects the frame as it now
    // stands.
    app.Frame()->RefreshCommands();
    QAction* entry = app.Frame()->Commands().Action(kPrintSetup);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled()) << "the print set-up entry is greyed";

    ChooseAndUse(*entry, [](QDialog& dialog) {
        EXPECT_TRUE(Orientation(dialog, "portrait")->isChecked());
        Orientation(dialog, "landscape")->click();
        Press(dialog, QDialogButtonBox::Ok);
    });
    ChooseAndUse(*entry, [](QDialog& dialog) {
        EXPECT_TRUE(Orientation(dialog, "landscape")->isChecked()) << "OK did not keep the choice";
        Orientation(dialog, "portrait")->click();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    ChooseAndUse(*entry, [](QDialog& dialog) {
        EXPECT_TRUE(Orientation(dialog, "landscape")->isChecked()) << "Cancel changed the choice";
    });
}

} // namespace
