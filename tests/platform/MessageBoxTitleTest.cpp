// A message box as Qt shows it for the program is wide enough for its whole title beside the title bar's
// icon and buttons, however short its text.
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "platform/widgets/WindowTitleWidth.h"
#include "tests/support/ModalWindow.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// The width of the one message box that `caption` and `text` bring up, read while it is open.
int WidthOfMessageBox(const QString& text, const QString& caption) {
    int width = -1;
    UseModalWindowShownBy<QMessageBox>([&] { PromptPort::MessageBox(text, caption, MB_OK); },
                                       [&](QMessageBox& box) {
                                           width = box.width();
                                           box.buttons().first()->click();
                                       });
    return width;
}

TEST(MessageBoxTitleTest, TheBoxIsAsWideAsItsTitleNeeds) {
    QtPromptResponder qtDialogs;
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    const struct {
        const char16_t* text;
        const char16_t* caption;
    } cases[] = {
        {u"OK", u"Tessaro"},
        {u"!", u"用户自定义指令编辑"},
        {u"The instruction table of the new model cannot be read or is empty.", u"Tessaro"},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        const int width = WidthOfMessageBox(QString::fromUtf16(c.text), caption);
        ASSERT_GT(width, 0) << "no message box came up";
        EXPECT_GE(width, WindowTitleWidth::Needed(caption)) << caption.toStdString();
    }
}

} // namespace
