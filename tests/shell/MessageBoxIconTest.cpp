// Message boxes as Qt shows them carry the program's icon, before and after the resource library is loaded.
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"
#include "tests/support/ModalWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QStringList kNoArguments{QStringLiteral("Tessaro")};

QImage Pixels(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Runs `show`, which opens one message box; reads the box's icon while it is open, then presses its button.
QImage IconOfMessageBoxShownBy(const std::function<void()>& show) {
    QImage icon;
    UseModalWindowShownBy<QMessageBox>(show, [&](QMessageBox& box) {
        icon = Pixels(box.windowIcon());
        box.buttons().first()->click();
    });
    return icon;
}

class MessageBoxIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddPelmira();
        ResourceLibrary library;
        ASSERT_TRUE(library.Load(QStringLiteral("Pelmira")));
        programIcon = Pixels(library.Icon(128));
        ASSERT_FALSE(programIcon.isNull());
    }

    ShellTestFolder folder;
    QImage programIcon;
    // Qt's own message boxes, as a user sees them.
    QtPromptResponder qtDialogs;
    PromptPort::ScopedResponder qtPrompts{&qtDialogs};
};

TEST_F(MessageBoxIconTest, BeforeTheLibraryIsLoaded) {
    folder.WriteConfig(QStringLiteral("pelmira"));
    TestApp app(folder.RegistryBase());

    const QImage shown = IconOfMessageBoxShownBy([&] { EXPECT_FALSE(app.InitInstance(kNoArguments)); });

    EXPECT_EQ(shown, programIcon);
}

TEST_F(MessageBoxIconTest, WhileTheFrameRuns) {
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance(kNoArguments));

    const QImage shown = IconOfMessageBoxShownBy([&] { EXPECT_TRUE(app.Frame()->Router().Execute(33086)); });

    EXPECT_EQ(shown, programIcon);
}

} // namespace
