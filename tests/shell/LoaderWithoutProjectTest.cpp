// The exported loader entry: the loader dialog without package or project, in the language of "config.ini".
#include "shell/LoaderWithoutProject.h"
#include "comm/UsbBackend.h"
#include "platform/PromptPort.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// No PLC on the USB bus, so closing the loader touches no device.
class NoUsbDevice : public UsbBackend {
public:
    bool Open() override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    bool Reset() override { return false; }
    bool Write(QByteArrayView, int) override { return false; }
    QByteArray Read(int, int) override { return {}; }
};

} // namespace

TEST(LoaderWithoutProjectTest, ShowsTheLoaderInTheConfiguredLanguage) {
    const struct {
        const char* lang;
        const char* openFailed;
        const char* start;
    } cases[] = {{"Pelmira", "文件打开失败！", "下载工程"},
                 {"Dovatel", "Opening the file failed!", "Download Project"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ShellTestFolder folder;
        folder.AddPelmira();
        folder.AddDovatel();
        folder.WriteConfig(QString::fromLatin1(c.lang));
        const UsbBackend::ScopedFactory noUsb([] { return std::make_unique<NoUsbDevice>(); });
        ScriptedPrompts prompts;
        // No package: the loader says so when it opens, then waits for the user.
        prompts.AnswerMessageBox(IDOK);
        prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "TessaroLoader");
            auto* start = dialog.findChild<QPushButton*>(QStringLiteral("c1247"));
            ASSERT_NE(start, nullptr);
            EXPECT_EQ(start->text(), QString::fromUtf8(c.start));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        RunLoaderWithoutProject();

        ASSERT_EQ(prompts.Shown().size(), 2);
        EXPECT_EQ(prompts.Shown()[0].text, QString::fromUtf8(c.openFailed));
        EXPECT_EQ(prompts.Shown()[0].caption, "Tessaro");
        // The texts were the loader's for the call only.
        EXPECT_TRUE(PromptPort::LoadString(59394).isEmpty());
    }
}

TEST(LoaderWithoutProjectTest, UnknownLanguageShowsNothing) {
    ShellTestFolder folder;
    folder.AddPelmira();
    folder.WriteConfig(QStringLiteral("pelmira"));
    ScriptedPrompts prompts;
    RunLoaderWithoutProject();
    EXPECT_TRUE(prompts.Shown().isEmpty());
}
