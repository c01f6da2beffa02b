/*
 * Drives the user instruction dialog with real keys and clicks: the comment column header per
 * build, a new instruction from typed entries and grid choices, the refusals that keep the dialog
 * open, editing an existing instruction, count changes in the parameter grid, and setting and
 * removing password protection. Instructions added through AddRamp are registered in the project's
 * type tables, so tests can look them up in the catalogs after the dialog writes them back. Params
 * flattens the parameters into one string so one comparison checks each one's type, width,
 * direction and comment.
 */
#include "codegen/UserCodeNames.h"
#include "codegen/ui/CParaGridCtrl.h"
#include "codegen/ui/CUserInstDlg.h"
#include "project/base/CRijndael.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/codegen/ui/UserCodeDialogTest.h"

#include <QCheckBox>
#include <functional>

using namespace UserInstFixtures;

namespace {

// Control ids of the name and comment fields, the parameter count and mode combos, the parameter
// grid, the protection check box and the two password fields.
constexpr int kName = 1249;
constexpr int kComment = 1250;
constexpr int kCount = 1054;
constexpr int kMode = 1055;
constexpr int kGrid = 1048;
constexpr int kProtect = 1057;
constexpr int kPassword = 1292;
constexpr int kConfirmation = 1293;

// Verifier maker that always throws the cipher's error, so protecting with it takes the failure
// path.
PasswordVerifier::Block FailingCipher(const QString&) {
    throw CRijndael::Error("Object not Initialized");
}

class UserInstDlgTest : public UserCodeDialogTest {
protected:
    // "Ramp" (id 2001, registered): an input-output word "speed" and a bit input.
    CUserInst& AddRamp() {
        // Registered before it is added to the project, so the catalogs know id 2001 before any
        // dialog edits it.
        auto inst = MakeInst(QStringLiteral("Ramp"), 2001);
        inst->SetComment(QStringLiteral("old"));
        AddPara(*inst, 1, 16, CUserInstPara::InputOutput, QStringLiteral("speed"));
        AddPara(*inst, 5, 1, CUserInstPara::Input);
        inst->RegisterTypes(project.Code().GetTypeTables());
        return *project.Insts().Insts().AddTail(std::move(inst));
    }
    // Each parameter as type/width/direction/comment, parameters joined by one space; an empty
    // comment leaves a trailing slash, as in 5/1/1/.
    static QString Params(const CUserInst& inst) {
        QStringList params;
        for (const CUserInstPara* para : inst.GetParams())
            params << QStringLiteral("%1/%2/%3/%4")
                          .arg(para->TypeCode)
                          .arg(para->Width)
                          .arg(para->Direction)
                          .arg(para->Comment);
        return params.join(QLatin1Char(' '));
    }
};

} // namespace

// Each build's traits choose the comment column's header text, and the grid has four columns in
// every case.
TEST_F(UserInstDlgTest, TheCommentColumnIsHeadedAsTheBuildSays) {
    const struct {
        const char* build;
        VariantTraits traits;
        const char* header;
    } cases[] = {
        {"current", VariantTraits::Current(), "参数注释"},
        {"2019-08", VariantTraits::Revision201908(), "参数名称"},
        {"2019-06", VariantTraits::Revision201906(), "参数名称"},
        {"hex-package build", VariantTraits::Hex(), "参数说明"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        CParaGridCtrl grid(nullptr, c.traits);
        grid.SetUpColumns();
        ASSERT_EQ(grid.columnCount(), 4);
        EXPECT_EQ(grid.horizontalHeaderItem(CParaGridCtrl::CommentColumn)->text(), QString::fromUtf8(c.header));
    }
}

TEST_F(UserInstDlgTest, ANewInstructionTakesTheEntriesAndAFunctionName) {
    CUserInst inst;
    CUserInstDlg dlg(m_resources, inst, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用户自定义指令编辑"));
        auto& grid = *Control<QTableWidget>(dialog, kGrid);
        EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), QStringLiteral("参数注释"));
        EXPECT_FALSE(Control<QLineEdit>(dialog, kPassword)->isEnabled());
        // Trace: the count two steps down gives two rows, each starting as a default row; the mode
        // one step down makes the instruction pulse-driven.
        QTest::keyClicks(Control<QLineEdit>(dialog, kName), QStringLiteral("Ramp"));
        TypeText(Control<QLineEdit>(dialog, kComment), QStringLiteral("斜坡"));
        PressDown(*Control<QComboBox>(dialog, kCount), 2);
        PressDown(*Control<QComboBox>(dialog, kMode), 1);
        ASSERT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("2"));
        EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("字"));
        EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("输入"));
        // Row 0 one type option down ends as width 32; row 1 keeps width 16, moves one direction
        // option down from 1 to 2 and gets a comment, giving 1/32/1/ and 1/16/2/ with that
        // comment.
        ChooseInCell(grid, 0, 1, 1);
        ChooseInCell(grid, 1, 2, 1);
        TypeInCell(grid, 1, 3, QStringLiteral("速度"));
        Click(dialog, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(inst.GetName(), QStringLiteral("Ramp"));
    EXPECT_EQ(inst.GetComment(), QStringLiteral("斜坡"));
    EXPECT_TRUE(inst.IsPulse());
    EXPECT_EQ(Params(inst), QStringLiteral("1/32/1/ 1/16/2/速度"));
    // The dialog gives the new instruction a function name of the user function form.
    EXPECT_TRUE(IsUserFunctionName(inst.GetFunctionName())) << inst.GetFunctionName().toStdString();
    EXPECT_FALSE(inst.IsProtected());
    // The new-instruction command gives the id and registers it.
    EXPECT_EQ(inst.GetId(), 0);
}

TEST_F(UserInstDlgTest, RefusalsKeepTheDialogOpenAndTheInstructionUnchanged) {
    // Ramp is in the project so the second case's name clashes with it.
    AddRamp();
    CUserInst inst;
    CUserInstDlg dlg(m_resources, inst, project.Code());
    // Cases in order: a name that is no C identifier, a name already in the project, a PLC
    // instruction name, a name read as a PLC element or constant, protection with no password, and
    // passwords that differ only in letter case, so the comparison keeps case.
    const struct {
        const char* name;
        bool protect;
        const char* password;
        const char* confirmation;
        QString message;
    } cases[] = {
        {"1Ramp", false, "", "", QStringLiteral("不合法的指令名称，指令名必须为标准的C函数名！")},
        {"Ramp", false, "", "", QStringLiteral("存在同名指令！")},
        {"MOV", false, "", "", QStringLiteral("指令名称 MOV 是PLC的指令名，指令表会把它当作该指令，请换一个名称！")},
        {"X0", false, "", "", QStringLiteral("指令名称 X0 会被当作PLC的元件或常数，请换一个名称！")},
        {"Hold", true, "", "", QStringLiteral("密码不能为空！")},
        {"Hold", true, "pw", "pW", QStringLiteral("两次输入的密码不一致！")},
    };
    m_prompts.DriveDialog([&](QDialog& dialog) {
        // One parameter row is set once before the refusals are tried.
        PressDown(*Control<QComboBox>(dialog, kCount), 1);
        for (const auto& c : cases) {
            // Answered before each OK, so every refusal message closes at once and the next case
            // runs in the same open dialog.
            m_prompts.AnswerMessageBox(IDOK);
            Control<QLineEdit>(dialog, kName)->clear();
            QTest::keyClicks(Control<QLineEdit>(dialog, kName), QString::fromLatin1(c.name));
            auto* protect = Control<QCheckBox>(dialog, kProtect);
            // Clicked only when the box differs from the case, since each click toggles it.
            if (protect->isChecked() != c.protect)
                ClickCheckBox(*protect);
            for (auto [id, text] : {std::pair{kPassword, c.password}, std::pair{kConfirmation, c.confirmation}}) {
                Control<QLineEdit>(dialog, id)->clear();
                QTest::keyClicks(Control<QLineEdit>(dialog, id), QString::fromLatin1(text));
            }
            Click(dialog, IDOK);
            EXPECT_TRUE(dialog.isVisible()) << c.name;
            EXPECT_EQ(LastMessage(), c.message) << c.name;
        }
        Click(dialog, IDCANCEL);
    });

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancelling after the refusals leaves every field of the new instruction empty.
    EXPECT_TRUE(inst.GetName().isEmpty());
    EXPECT_TRUE(inst.GetFunctionName().isEmpty());
    EXPECT_TRUE(inst.GetParams().IsEmpty());
    EXPECT_FALSE(inst.IsProtected());
}

TEST_F(UserInstDlgTest, AnEditedInstructionKeepsItsInputOutputParameterAndIsRegisteredAgain) {
    CUserInst& ramp = AddRamp();
    CUserInstDlg dlg(m_resources, ramp, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        // An existing instruction's name cannot be edited, and the count combo and grid show its
        // two parameters.
        EXPECT_TRUE(Control<QLineEdit>(dialog, kName)->isReadOnly());
        EXPECT_EQ(Control<QComboBox>(dialog, kCount)->currentText(), QStringLiteral("2"));
        auto& grid = *Control<QTableWidget>(dialog, kGrid);
        EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("输入输出"));
        EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("位"));
        // Enter in the grid neither edits nor ends the dialog.
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        Control<QLineEdit>(dialog, kComment)->clear();
        QTest::keyClicks(Control<QLineEdit>(dialog, kComment), QStringLiteral("new"));
        Click(dialog, IDOK);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The input-output direction, 3, survives the edit, and the comment set by AddRamp is kept.
    EXPECT_EQ(Params(ramp), QStringLiteral("1/16/3/speed 5/1/1/"));
    // The changed comment reaches the catalog's node type for id 2001, so the edit registered the
    // instruction again.
    const CLadderNodeType* nodeType = project.Catalogs().LadderNodeTypeTable.FindLadderNodeType(2001);
    ASSERT_NE(nodeType, nullptr);
    EXPECT_EQ(nodeType->Discription, QStringLiteral("new"));
}

TEST_F(UserInstDlgTest, ACountChangeKeepsTheRowsThatStay) {
    CUserInst inst;
    CUserInstDlg dlg(m_resources, inst, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto& count = *Control<QComboBox>(dialog, kCount);
        auto& grid = *Control<QTableWidget>(dialog, kGrid);
        // Five rows; after typing in row 2, two steps up leave three rows and row 2 keeps its
        // text.
        PressDown(count, 5);
        TypeInCell(grid, 2, 3, QStringLiteral("third"));
        QTest::keyClick(&count, Qt::Key_Up);
        QTest::keyClick(&count, Qt::Key_Up);
        ASSERT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(grid.item(2, 3)->text(), QStringLiteral("third"));
        // Home and End reach the combo's ends: no rows and 32 rows.
        QTest::keyClick(&count, Qt::Key_Home);
        EXPECT_EQ(grid.rowCount(), 0);
        QTest::keyClick(&count, Qt::Key_End);
        EXPECT_EQ(grid.rowCount(), 32);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(UserInstDlgTest, ProtectionIsSetAndRemovedAndACipherFailureChangesNothing) {
    CUserInst& ramp = AddRamp();
    // Sets the protection box as asked, fills both password fields with the same password, presses
    // OK and returns the dialog's result.
    const auto protect = [&](CUserInstDlg& dlg, bool on) {
        m_prompts.DriveDialog([on](QDialog& dialog) {
            auto* check = Control<QCheckBox>(dialog, kProtect);
            if (check->isChecked() != on)
                ClickCheckBox(*check);
            for (int id : {kPassword, kConfirmation}) {
                Control<QLineEdit>(dialog, id)->clear();
                QTest::keyClicks(Control<QLineEdit>(dialog, id), QStringLiteral("pw1"));
            }
            Click(dialog, IDOK);
        });
        return dlg.DoModal();
    };

    CUserInstDlg failing(m_resources, ramp, project.Code());
    // With the throwing maker the error box is answered ahead; the dialog ends with IDCANCEL and
    // the instruction keeps its state, comment included.
    failing.SetVerifierMaker(&FailingCipher);
    m_prompts.AnswerMessageBox(IDOK);
    EXPECT_EQ(protect(failing, true), IDCANCEL);
    EXPECT_EQ(LastMessage(), QStringLiteral("EncryptException"));
    EXPECT_FALSE(ramp.IsProtected());
    EXPECT_EQ(ramp.GetComment(), QStringLiteral("old"));

    CUserInstDlg locking(m_resources, ramp, project.Code());
    EXPECT_EQ(protect(locking, true), IDOK);
    EXPECT_TRUE(ramp.IsProtected());
    // The stored verifier equals one made from the same password.
    EXPECT_EQ(ramp.GetVerifier(), PasswordVerifier::Make(QStringLiteral("pw1")));

    CUserInstDlg unlocking(m_resources, ramp, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* check = Control<QCheckBox>(dialog, kProtect);
        EXPECT_TRUE(check->isChecked());
        // A protected instruction opens with its box checked and its password shown; unchecking
        // disables the password field.
        EXPECT_EQ(Control<QLineEdit>(dialog, kPassword)->text(), QStringLiteral("pw1"));
        ClickCheckBox(*check);
        EXPECT_FALSE(Control<QLineEdit>(dialog, kPassword)->isEnabled());
        Click(dialog, IDOK);
    });
    EXPECT_EQ(unlocking.DoModal(), IDOK);
    EXPECT_FALSE(ramp.IsProtected());
    // Removing protection leaves an empty verifier block.
    EXPECT_EQ(ramp.GetVerifier(), PasswordVerifier::Block{});
}
