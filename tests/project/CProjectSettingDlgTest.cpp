/*
 * Tests CProjectSettingDlg, which shows a ProjectSettingValues for editing and hands back the
 * edited copy through GetProjectSetting after OK. The flag after the values says whether the
 * project has been saved, and this decides whether the archive date and MD5 are shown or a notice
 * takes their place. The tests cover how saved values are shown, the rule that upload needs a
 * password, and the input limits of the version, password and description fields. They also cover
 * the upload password that a new project takes from config.ini in the program folder.
 */
#include "project/dialogs/CProjectSettingDlg.h"

#include "tests/support/PelmiraDialogTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// Resource ids of the dialog's controls, used to find them in the built dialog.
constexpr int kVersion = 1306;
constexpr int kDate = 1250;
constexpr int kMd5 = 1251;
constexpr int kAllowUpload = 1305;
constexpr int kPassword = 1297;
constexpr int kDescription = 1309;

class ProjectSettingDlgTest : public PelmiraDialogTest {
protected:
    // Values as a saved project holds them, with upload allowed and a password set; the
    // description's CRLF pair is how line ends are stored.
    static ProjectSettingValues Saved() {
        ProjectSettingValues values;
        values.Version = 7;
        values.Date = {2026, 3, 4, 5, 6, 7};
        values.Md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
        values.Description = QStringLiteral("line one\r\nline two");
        values.UploadPassword = QStringLiteral("592613");
        values.AllowUpload = true;
        return values;
    }
};

} // namespace

TEST_F(ProjectSettingDlgTest, ShowsTheSettingsAndTheArchiveInfoOfASavedProject) {
    const struct {
        bool hasPath;
        QString date;
        QString md5;
    } cases[] = {
        {true, QStringLiteral("2026年3月4日    05：06：07"), QStringLiteral("0123456789abcdef0123456789abcdef")},
        {false, QStringLiteral("工程未保存，无法获得相关信息"), QStringLiteral("工程未保存，无法获得相关信息")},
    };
    // For an unsaved project, the date and MD5 fields both show the same notice text instead of
    // the stored values.
    for (const auto& c : cases) {
        CProjectSettingDlg dlg(m_resources, Saved(), c.hasPath);
        m_prompts.DriveDialog([&c](QDialog& dialog) {
            EXPECT_EQ(Control<QLineEdit>(dialog, kDate)->text(), c.date);
            EXPECT_EQ(Control<QLineEdit>(dialog, kMd5)->text(), c.md5);
            EXPECT_EQ(Control<QLineEdit>(dialog, kVersion)->text(), QStringLiteral("7"));
            EXPECT_TRUE(Control<QCheckBox>(dialog, kAllowUpload)->isChecked());
            // The stored CRLF pair shows as a single line break, which gives two blocks.
            EXPECT_EQ(Control<QPlainTextEdit>(dialog, kDescription)->document()->blockCount(), 2);
            auto* password = Control<QLineEdit>(dialog, kPassword);
            EXPECT_TRUE(password->isEnabled());
            EXPECT_EQ(password->text(), QStringLiteral("592613"));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            // The password is masked even though the field is filled in.
            EXPECT_FALSE(password->displayText().contains(u'5'));
            Click(dialog, IDCANCEL);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(ProjectSettingDlgTest, UploadWithAnEmptyPasswordIsRefused) {
    CProjectSettingDlg dlg(m_resources, Saved(), true);
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* password = Control<QLineEdit>(dialog, kPassword);
        password->selectAll();
        QTest::keyClick(password, Qt::Key_Delete);
        // With upload on, OK with an empty password raises the message box, keeps the dialog open
        // and puts the focus back on the password field.
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), password);
        // Without upload the empty password is taken.
        QTest::keyClick(Control<QCheckBox>(dialog, kAllowUpload), Qt::Key_Space);
        // Turning upload off disables the password field.
        EXPECT_FALSE(password->isEnabled());
        Click(dialog, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Answers the one message box raised by the first OK.
    m_prompts.AnswerMessageBox(IDOK);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_prompts.Shown().size(), 2);
    EXPECT_EQ(m_prompts.Shown()[1].text, QStringLiteral("密码不能为空！"));
    EXPECT_FALSE(dlg.GetProjectSetting().AllowUpload);
    // The cleared password stays empty rather than being restored.
    EXPECT_TRUE(dlg.GetProjectSetting().UploadPassword.isEmpty());
}

// Starts from unsaved values, so Md5 stays empty and the password field is disabled until upload
// is turned on.
TEST_F(ProjectSettingDlgTest, OkTakesWhatWasTypedWithinTheLimits) {
    ProjectSettingValues unsaved;
    unsaved.UploadPassword = QStringLiteral("592613");
    CProjectSettingDlg dlg(m_resources, unsaved, false);
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* version = Control<QLineEdit>(dialog, kVersion);
        // Only whole numbers up to 65535 can be typed, and the field is never left empty.
        version->selectAll();
        QTest::keyClick(version, Qt::Key_Backspace);
        // Deleting the whole text leaves 1 in the field.
        EXPECT_EQ(version->text(), QStringLiteral("1"));
        version->selectAll();
        // The x is refused, and once the text reads 6553 both 6 and 9 are refused, because 65536
        // and 65539 are over 65535; the 5 typed next then gives 65535.
        QTest::keyClicks(version, QStringLiteral("6x55369"));
        EXPECT_EQ(version->text(), QStringLiteral("6553"));
        QTest::keyClicks(version, QStringLiteral("5"));
        EXPECT_EQ(version->text(), QStringLiteral("65535"));

        auto* password = Control<QLineEdit>(dialog, kPassword);
        EXPECT_FALSE(password->isEnabled());
        QTest::keyClick(Control<QCheckBox>(dialog, kAllowUpload), Qt::Key_Space);
        ASSERT_TRUE(password->isEnabled());
        password->selectAll();
        // Nineteen characters are typed, and the field keeps the first sixteen.
        QTest::keyClicks(password, QStringLiteral("0123456789abcdefXYZ"));

        auto* description = Control<QPlainTextEdit>(dialog, kDescription);
        QTest::keyClicks(description, QStringLiteral("first"));
        // Return in the description comes back as CRLF in the result.
        QTest::keyClick(description, Qt::Key_Return);
        QTest::keyClicks(description, QStringLiteral("second"));
        Click(dialog, IDOK);
    });

    ASSERT_EQ(dlg.DoModal(), IDOK);
    const ProjectSettingValues& result = dlg.GetProjectSetting();
    EXPECT_EQ(result.Version, 65535);
    EXPECT_TRUE(result.AllowUpload);
    EXPECT_EQ(result.UploadPassword, QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(result.Description, QStringLiteral("first\r\nsecond"));
    EXPECT_TRUE(result.Md5.isEmpty());
}

TEST_F(ProjectSettingDlgTest, TheDescriptionHoldsAtMost1024StoredCharacters) {
    ProjectSettingValues values = Saved();
    values.Description = QString(1020, u'd');
    CProjectSettingDlg dlg(m_resources, values, true);
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* description = Control<QPlainTextEdit>(dialog, kDescription);
        description->moveCursor(QTextCursor::End);
        // A line end counts two, as it is stored.
        QTest::keyClick(description, Qt::Key_Return);
        // 1020 characters plus the two of the line end make 1022, so only ab of abcd fits, which
        // reaches 1024.
        QTest::keyClicks(description, QStringLiteral("abcd"));
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        description->moveCursor(QTextCursor::Start);
        // No room is left, so the pasted text is refused whole rather than cut to fit.
        description->paste();
        Click(dialog, IDOK);
    });

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetProjectSetting().Description, QString(1020, u'd') + QStringLiteral("\r\nab"));
}

// A stored password of twenty characters, longer than the field's sixteen, comes back whole after
// OK, and the typed k is not added to it.
TEST_F(ProjectSettingDlgTest, APasswordLongerThanTheFieldIsNotCutSilently) {
    ProjectSettingValues values = Saved();
    values.UploadPassword = QStringLiteral("0123456789abcdefghij");
    CProjectSettingDlg dlg(m_resources, values, true);
    m_prompts.DriveDialog([](QDialog& dialog) {
        QTest::keyClicks(Control<QLineEdit>(dialog, kPassword), QStringLiteral("k"));
        Click(dialog, IDOK);
    });

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetProjectSetting().UploadPassword, QStringLiteral("0123456789abcdefghij"));
}

TEST(ProjectSettingValues, ANewProjectStartsWithTheDefaultUploadPassword) {
    QTemporaryDir folder;
    // Points the program folder at the temporary folder for the scope of this test, so the
    // config.ini written next is the one that is read.
    const ProgramFolder::ScopedOverride override(folder.path());
    QFile config(folder.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Upload]\r\nDefaultPassword=4711\r\n");
    config.close();

    // A new project takes version 1, an empty description, upload off, and the DefaultPassword
    // from the Upload section of config.ini.
    const ProjectSettingValues values = ProjectSettingValues::ForNewProject();
    EXPECT_EQ(values.Version, 1);
    EXPECT_TRUE(values.Description.isEmpty());
    EXPECT_EQ(values.UploadPassword, QStringLiteral("4711"));
    EXPECT_FALSE(values.AllowUpload);
}
