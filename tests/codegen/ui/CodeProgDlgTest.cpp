/*
 * Drives the dialog that names a new header or source file of the project. The title follows the
 * kind and Enter completes the kind's extension; names that clash with a project file in any
 * letter case, or that are no plain file names, are refused with a message while the dialog stays
 * open and keeps the entry.
 */
#include "codegen/ui/CCodeProgDlg.h"
#include "tests/codegen/ui/UserCodeDialogTest.h"

namespace {

constexpr int kNameEdit = 1045;

class CodeProgDlgTest : public UserCodeDialogTest {};

} // namespace

// Trace: a header named a becomes a.h; x.c as a header becomes x.c.h, since only the header
// extension counts as present; motor as a source becomes motor.c.
TEST_F(CodeProgDlgTest, CompletesTheExtensionOfItsKind) {
    const struct {
        qint32 kind;
        const char* entered;
        QString caption;
        const char* name;
    } cases[] = {
        {CCodeProg::HeaderFile, "a", QStringLiteral("增加头文件"), "a.h"},
        {CCodeProg::HeaderFile, "x.c", QStringLiteral("增加头文件"), "x.c.h"},
        {CCodeProg::SourceFile, "motor", QStringLiteral("增加源文件"), "motor.c"},
    };
    for (const auto& c : cases) {
        CCodeProgDlg dlg(m_resources, c.kind, project.Files());
        m_prompts.DriveDialog([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.caption);
            QTest::keyClicks(Control<QLineEdit>(dialog, kNameEdit), QString::fromLatin1(c.entered));
            QTest::keyClick(Control<QLineEdit>(dialog, kNameEdit), Qt::Key_Return);
            EXPECT_EQ(Control<QLineEdit>(dialog, kNameEdit)->text(), QString::fromLatin1(c.name));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.entered;
        EXPECT_EQ(dlg.GetFileName(), QString::fromLatin1(c.name));
    }
}

TEST_F(CodeProgDlgTest, RefusesANameOfTheProjectInAnyCaseAndNamesThatAreNoFileNames) {
    const struct {
        const char* entered;
        QString message;
    } cases[] = {
        {"USER.C", QStringLiteral("存在同名的C文件")},
        {"user.c", QStringLiteral("存在同名的C文件")},
        {"../x", QStringLiteral("不合法的文件名：文件名不能为空，不能只有扩展名，也不能含有路径分隔符、“..”或引号！")},
        {"a/b", QStringLiteral("不合法的文件名：文件名不能为空，不能只有扩展名，也不能含有路径分隔符、“..”或引号！")},
        {"", QStringLiteral("不合法的文件名：文件名不能为空，不能只有扩展名，也不能含有路径分隔符、“..”或引号！")},
    };
    for (const auto& c : cases) {
        CCodeProgDlg dlg(m_resources, CCodeProg::SourceFile, project.Files());
        m_prompts.DriveDialog([&](QDialog& dialog) {
            // The message box is answered ahead, so the refusal returns and the checks can run
            // while the dialog is still shown.
            m_prompts.AnswerMessageBox(IDOK);
            QTest::keyClicks(Control<QLineEdit>(dialog, kNameEdit), QString::fromLatin1(c.entered));
            Click(dialog, IDOK);
            EXPECT_TRUE(dialog.isVisible()) << c.entered;
            EXPECT_EQ(Control<QLineEdit>(dialog, kNameEdit)->text(), QString::fromLatin1(c.entered));
            Click(dialog, IDCANCEL);
        });
        // Cancel after a refusal returns IDCANCEL and leaves the dialog's file name empty.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.entered;
        EXPECT_EQ(LastMessage(), c.message) << c.entered;
        EXPECT_TRUE(dlg.GetFileName().isEmpty());
    }
}
