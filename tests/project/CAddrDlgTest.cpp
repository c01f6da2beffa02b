/*
 * Drives the CAddrDlg address dialog with scripted prompts against the "operands" fixture catalog.
 * A known address disables the type combo and shows its element number in decimal. OK writes the
 * address back with an upper-case prefix and the number in the type's own number system. An
 * out-of-range number is refused with a message and the dialog stays open. An unknown address lets
 * the user pick the type, and Cancel keeps Address.
 */
#include "project/dialogs/CAddrDlg.h"

#include "project/CConfigCollection.h"
#include "project/CDeviceType.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include "tests/support/TestPaths.h"

namespace {

// The address types of the "operands" fixture model: octal X, decimal M and D among them.
class AddrDlgTest : public PelmiraDialogTest {
protected:
    void SetUp() override {
        PelmiraDialogTest::SetUp();
        // The folder override lasts only through SetUp, which is long enough for LoadSystemConfig
        // to read the fixture catalogs.
        const ProgramFolder::ScopedOverride fixtures(
            TestPaths::Source(u"/tests/project/fixtures/catalogs"));
        CDeviceType model;
        model.Path = QStringLiteral("operands");
        ASSERT_TRUE(m_catalogs.LoadSystemConfig(model));
    }

    static QComboBox* Type(QDialog& dialog) { return Control<QComboBox>(dialog, 1054); }
    static QLineEdit* Number(QDialog& dialog) { return Control<QLineEdit>(dialog, 1268); }

    // Types the number into the edit as a user would and presses OK.
    static void EnterAndConfirm(QDialog& dialog, const QString& number) {
        QLineEdit* edit = Number(dialog);
        // Selecting all and pressing Delete clears the edit, so the typed keys replace the old
        // number the way a user's would.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, number);
        Click(dialog, IDOK);
    }

    CConfigCollection m_catalogs;
};

TEST_F(AddrDlgTest, AKnownAddressLocksItsTypeAndShowsItsNumber) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("d100");
    m_prompts.DriveDialog([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("输入地址"));
        EXPECT_FALSE(Type(shown)->isEnabled());
        EXPECT_EQ(Type(shown)->currentText(), QStringLiteral("数据"));
        EXPECT_EQ(Number(shown)->text(), QStringLiteral("100"));
        auto* upDown = Control<QAbstractSlider>(shown, 1269);
        EXPECT_EQ(upDown->minimum(), 0);
        // The D range in the fixture is 0 to 7999. A single step up moves the buddy edit from 100
        // to 101.
        EXPECT_EQ(upDown->maximum(), 7999);
        upDown->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(Number(shown)->text(), QStringLiteral("101"));
        Click(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The lower-case "d100" comes back with an upper-case prefix and the stepped number.
    EXPECT_EQ(dialog.Address, QStringLiteral("D101"));
}

TEST_F(AddrDlgTest, AnOctalAddressShowsItsNumberInDecimalAndComesBackTheSame) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("X17");
    m_prompts.DriveDialog([](QDialog& shown) {
        // X17 is octal, 1*8+7 = 15, so the edit shows 15 and typing 15 gives X17 back.
        EXPECT_EQ(Number(shown)->text(), QStringLiteral("15"));
        EnterAndConfirm(shown, QStringLiteral("15"));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Address, QStringLiteral("X17"));
}

TEST_F(AddrDlgTest, ANumberOutsideTheRangeIsRefusedWithMessage452) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("D100");
    m_prompts.DriveDialog([this](QDialog& shown) {
        // The answer is queued before the refusal box appears. Shown then holds two entries, the
        // dialog and the message box.
        m_prompts.AnswerMessageBox(IDOK);
        EnterAndConfirm(shown, QStringLiteral("8000"));
        // After the refusal the dialog is still open, so a valid number can be entered next.
        EXPECT_TRUE(shown.isVisible());
        ASSERT_EQ(m_prompts.Shown().size(), 2);
        EXPECT_EQ(m_prompts.Shown().last().text, QStringLiteral("地址超出范围"));
        EnterAndConfirm(shown, QStringLiteral("7999"));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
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
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Decimal 20 is 2*8+4, written in octal as 24.
    EXPECT_EQ(dialog.Address, QStringLiteral("X24")); // element 20 written in octal
}

TEST_F(AddrDlgTest, CancelKeepsTheAddress) {
    CAddrDlg dialog(m_resources, m_catalogs.AddrTypeTable);
    dialog.Address = QStringLiteral("M5");
    m_prompts.DriveDialog([](QDialog& shown) {
        Number(shown)->setText(QStringLiteral("6"));
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel throws away the edited number.
    EXPECT_EQ(dialog.Address, QStringLiteral("M5"));
}

} // namespace
