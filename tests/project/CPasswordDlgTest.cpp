/*
 * Drives CPasswordDlg through the dialog test fixture: a callback given to DriveDialog works the
 * controls while DoModal runs, and queued answers close the message boxes the dialog raises.
 * Shown() lists every prompt that appeared, with the dialog itself first. The tests cover refusing
 * an empty password, the masked 16-character field, both ways of cancelling, and a missing dialog
 * template.
 */
#include "project/dialogs/CPasswordDlg.h"

#include "tests/support/PelmiraDialogTest.h"

#include <QLineEdit>

namespace {

class PasswordDlgTest : public PelmiraDialogTest {
protected:
    // Resource id of the password field, used to find it in the built dialog.
    static constexpr int kEdit = 1292;
};

} // namespace

TEST_F(PasswordDlgTest, RefusesAnEmptyPasswordAndKeepsTheDialogOpen) {
    CPasswordDlg dlg(m_resources);
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请输入密码"));
        auto* edit = Control<QLineEdit>(dialog, kEdit);
        EXPECT_EQ(dialog.focusWidget(), edit);
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(edit, QStringLiteral("pw1"));
        Click(dialog, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Answers the message box that the first OK click raises; it must be queued before DoModal,
    // which is what runs the callback above.
    m_prompts.AnswerMessageBox(IDOK);

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPassword(), QStringLiteral("pw1"));
    ASSERT_EQ(m_prompts.Shown().size(), 2);
    EXPECT_EQ(m_prompts.Shown()[1].kind, ShownPrompt::Kind::MessageBox);
    EXPECT_EQ(m_prompts.Shown()[1].text, QStringLiteral("密码不能为空！"));
    EXPECT_EQ(m_prompts.Shown()[1].Buttons(), unsigned{MB_OK});
}

TEST_F(PasswordDlgTest, TakesAtMostSixteenCharactersAndNeverShowsThem) {
    CPasswordDlg dlg(m_resources);
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* edit = Control<QLineEdit>(dialog, kEdit);
        QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrst"));
        // Twenty characters are typed, but only the first sixteen are kept.
        EXPECT_EQ(edit->text(), QStringLiteral("abcdefghijklmnop"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(edit->displayText().contains(u'a'));
        // Return acts as OK, so DoModal ends with IDOK.
        QTest::keyClick(edit, Qt::Key_Return);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPassword(), QStringLiteral("abcdefghijklmnop"));
}

TEST_F(PasswordDlgTest, CancelAndEscapeGiveNoPassword) {
    const struct {
        const char* name;
        std::function<void(QDialog&)> close;
    } cases[] = {
        {"Cancel", [](QDialog& dialog) { Click(dialog, IDCANCEL); }},
        {"Esc", [](QDialog& dialog) { QTest::keyClick(Control<QLineEdit>(dialog, kEdit), Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        CPasswordDlg dlg(m_resources);
        // c is captured by reference, which holds because DoModal runs the callback within the
        // same loop step.
        m_prompts.DriveDialog([&c](QDialog& dialog) {
            QTest::keyClicks(Control<QLineEdit>(dialog, kEdit), QStringLiteral("secret"));
            c.close(dialog);
            EXPECT_FALSE(dialog.isVisible()) << c.name;
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        // Text typed before cancelling is not handed back.
        EXPECT_TRUE(dlg.GetPassword().isEmpty()) << c.name;
    }
}

TEST_F(PasswordDlgTest, WithoutItsTemplateTheDialogIsNotShown) {
    // A library with nothing loaded has no template, so DoModal returns IDCANCEL without showing
    // anything.
    ResourceLibrary unloaded;
    CPasswordDlg dlg(unloaded);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_prompts.Shown().isEmpty());
}
