#include "ModelCatalogFixture.h"

#include "platform/ResourceLibrary.h"
#include "project/CAddrDlg.h"
#include "tests/support/ScriptedPrompts.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class AddrDlgTest : public ModelCatalogFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load("operands", ""));
        ProgramFolder::ScopedOverride built(QStringLiteral(TESSARO_BUILT_PROGRAM_DIR));
        ASSERT_TRUE(m_resources.Load(QStringLiteral("Pelmira"))) << m_resources.ErrorString().toStdString();
    }

    static QComboBox* Type(QDialog& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("c1054")); }
    static QLineEdit* Number(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("c1268")); }

    // Types the number into the edit as a user would and presses OK.
    static void EnterAndConfirm(QDialog& dialog, const QString& number) {
        QLineEdit* edit = Number(dialog);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, number);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("c1")), Qt::LeftButton);
    }

    ResourceLibrary m_resources;
    ScriptedPrompts m_prompts;
};

TEST_F(AddrDlgTest, AKnownAddressLocksItsTypeAndShowsItsNumber) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("d100");
    m_prompts.DriveDialog([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("输入地址"));
        EXPECT_FALSE(Type(shown)->isEnabled());
        EXPECT_EQ(Type(shown)->currentText(), QStringLiteral("数据"));
        EXPECT_EQ(Number(shown)->text(), QStringLiteral("100"));
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("c1")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address, QStringLiteral("D100"));
}

TEST_F(AddrDlgTest, AnOctalAddressShowsItsNumberInDecimalAndComesBackTheSame) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("X17");
    m_prompts.DriveDialog([](QDialog& shown) {
        EXPECT_EQ(Number(shown)->text(), QStringLiteral("15"));
        EnterAndConfirm(shown, QStringLiteral("15"));
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address, QStringLiteral("X17"));
}

TEST_F(AddrDlgTest, ANumberOutsideTheRangeIsRefusedWithMessage452) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("D100");
    m_prompts.DriveDialog([this](QDialog& shown) {
        m_prompts.AnswerMessageBox(IDOK);
        EnterAndConfirm(shown, QStringLiteral("8000"));
        EXPECT_TRUE(shown.isVisible());
        ASSERT_EQ(m_prompts.Shown().size(), 2);
        EXPECT_EQ(m_prompts.Shown().last().text, QStringLiteral("地址超出范围"));
        EnterAndConfirm(shown, QStringLiteral("7999"));
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address, QStringLiteral("D7999"));
}

TEST_F(AddrDlgTest, AnUnknownAddressLetsTheUserChooseTheType) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("Q1");
    m_prompts.DriveDialog([](QDialog& shown) {
        QComboBox* type = Type(shown);
        EXPECT_TRUE(type->isEnabled());
        EXPECT_EQ(type->currentText(), QStringLiteral("输入"));
        EXPECT_TRUE(Number(shown)->text().isEmpty());
        EnterAndConfirm(shown, QStringLiteral("20"));
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address, QStringLiteral("X24")); // element 20 written in octal
}

TEST_F(AddrDlgTest, CancelKeepsTheAddress) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("M5");
    m_prompts.DriveDialog([](QDialog& shown) {
        Number(shown)->setText(QStringLiteral("6"));
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("c2")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.Address, QStringLiteral("M5"));
}

} // namespace
