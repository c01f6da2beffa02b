/*
 * Tests CDeviceTypeDlg, the model picker, against loaded catalogs. m_prompts.DriveDialog runs a
 * callback on the dialog that DoModal opens, and the callback reaches the combo box and
 * description by their resource ids. The tests check the listed models and their descriptions, the
 * preselected current model, what OK and Cancel return, and an empty catalog where OK stays
 * disabled.
 */
#include "project/dialogs/CDeviceTypeDlg.h"

#include "project/CDeviceTypeCollection.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "tests/support/TestPaths.h"

namespace {

// Resource ids of the model combo box and the description box.
constexpr int kModels = 1067;
constexpr int kDescription = 1250;

class DeviceTypeDlgTest : public PelmiraDialogTest {
protected:
    // The folder override lasts only for the load, and the catalog keeps what it read afterwards.
    void LoadCatalog(const QString& programFolder) {
        const ProgramFolder::ScopedOverride folder(programFolder);
        m_catalog.LoadDeviceTypes();
    }

    static QStringList Items(QComboBox* models) {
        QStringList items;
        for (int i = 0; i < models->count(); ++i)
            items << models->itemText(i);
        return items;
    }

    CDeviceTypeCollection m_catalog;
};

} // namespace

// The built program ships four models. Moving down to the second model swaps in its three-line
// description, and OK returns the model with id 3140.
TEST_F(DeviceTypeDlgTest, ListsTheShippedModelsAndOkGivesTheChosenOne) {
    LoadCatalog(TestPaths::BuiltProgram());
    ASSERT_EQ(m_catalog.GetCount(), 4);
    CDeviceTypeDlg dlg(m_resources, m_catalog, nullptr);
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PLC型号"));
        auto* models = Control<QComboBox>(dialog, kModels);
        auto* description = Control<QPlainTextEdit>(dialog, kDescription);
        EXPECT_EQ(Items(models), QStringList({"QX3-16MR", "QX3-32MT-E", "QL5-40MT", "QX3-24MR-4T"}));
        EXPECT_EQ(models->currentIndex(), 0);
        EXPECT_EQ(description->toPlainText(),
                  QStringLiteral("QX3系列基本单元，8点输入/8点继电器输出\n2个串口，无CAN，无以太网"));
        EXPECT_EQ(description->document()->blockCount(), 2);

        models->setFocus();
        QTest::keyClick(models, Qt::Key_Down);
        EXPECT_EQ(models->currentText(), QStringLiteral("QX3-32MT-E"));
        EXPECT_EQ(description->document()->blockCount(), 3);
        EXPECT_TRUE(description->toPlainText().startsWith(QStringLiteral("QX3-E系列基本单元")));
        Click(dialog, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDeviceType(), m_catalog.FindDeviceType(3140));
}

// The current model (3360, QL5-40MT) is preselected. Choosing another and pressing Cancel still
// returns IDCANCEL.
TEST_F(DeviceTypeDlgTest, PreselectsTheProjectsModelAndCancelChangesNothing) {
    LoadCatalog(TestPaths::BuiltProgram());
    const CDeviceType* current = m_catalog.FindDeviceType(3360);
    ASSERT_NE(current, nullptr);
    CDeviceTypeDlg dlg(m_resources, m_catalog, current);
    m_prompts.DriveDialog([](QDialog& dialog) {
        auto* models = Control<QComboBox>(dialog, kModels);
        EXPECT_EQ(models->currentText(), QStringLiteral("QL5-40MT"));
        EXPECT_TRUE(Control<QPlainTextEdit>(dialog, kDescription)->toPlainText().startsWith(QStringLiteral("QL5")));
        models->setCurrentIndex(0);
        Click(dialog, IDCANCEL);
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// With no models, OK is disabled, so neither a click nor Return closes the dialog. Only Cancel
// does, and no model is returned.
TEST_F(DeviceTypeDlgTest, AnEmptyCatalogOffersNothingToConfirm) {
    QTemporaryDir noCatalog;
    LoadCatalog(noCatalog.path());
    ASSERT_EQ(m_catalog.GetCount(), 0);
    CDeviceTypeDlg dlg(m_resources, m_catalog, nullptr);
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, kModels)->count(), 0);
        EXPECT_TRUE(Control<QPlainTextEdit>(dialog, kDescription)->toPlainText().isEmpty());
        auto* ok = Control<QPushButton>(dialog, IDOK);
        EXPECT_FALSE(ok->isEnabled());
        Click(dialog, IDOK);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, IDCANCEL);
    });

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetDeviceType(), nullptr);
}
