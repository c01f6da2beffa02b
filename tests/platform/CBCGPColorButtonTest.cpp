/*
 * Drives CBCGPColorButton through real mouse clicks. The fixture gives the button the automatic
 * colour 0x8000, an Other entry and 14 palette columns, selects the automatic value and shows it.
 * Open clicks the button and returns its popup frame, Entry finds popup children by object name,
 * CellOf turns a colour into the name of its palette cell, and Shown reads the painted colour.
 * ScriptedPrompts answers the colour dialog that Other opens.
 */
#include "platform/widgets/CBCGPColorButton.h"
#include "tests/support/ScriptedPrompts.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ColorButtonTest : public ::testing::Test {
protected:
    ColorButtonTest() {
        button.resize(80, 24);
        // COLORREF keeps red in the low byte, so 0x8000 is red 0, green 128, blue 0: the QColor(0,
        // 128, 0) the tests expect while the automatic value is selected.
        button.EnableAutomaticButton(QString(), 0x8000);
        button.EnableOtherButton(QStringLiteral("Other"));
        button.SetColor(CBCGPColorButton::kAutomatic);
        button.SetColumnsNumber(14);
        button.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&button));
    }

    QFrame* Open() {
        QTest::mouseClick(&button, Qt::LeftButton);
        QFrame* popup = button.Popup();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup && popup->isVisible());
        return popup;
    }
    template <class T> static T* Entry(QFrame* popup, const QString& name) {
        T* entry = popup->findChild<T*>(name);
        EXPECT_NE(entry, nullptr) << name.toStdString();
        return entry;
    }
    // The palette cell of a colour reference.
    static QString CellOf(COLORREF color) {
        const auto colors = CBCGPColorButton::StandardColors();
        const auto at = std::find(colors.begin(), colors.end(), color);
        EXPECT_NE(at, colors.end());
        // A cell is named by its index in StandardColors, e.g. color0 for the first entry.
        return QStringLiteral("color%1").arg(at - colors.begin());
    }
    // Reads a pixel from a grab of the button, so the check covers what was painted and not only
    // the stored value.
    QColor Shown() { return button.grab().toImage().pixelColor(button.width() / 3, button.height() / 2); }

    CBCGPColorButton button;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ColorButtonTest, PaletteOffersAutomaticStandardColoursInColumnsAndOther) {
    const auto colors = CBCGPColorButton::StandardColors();
    for (COLORREF needed : {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 0), RGB(255, 255, 255)})
        EXPECT_NE(std::find(colors.begin(), colors.end(), needed), colors.end()) << std::hex << needed;
    EXPECT_EQ(Shown(), QColor(0, 128, 0));

    QFrame* popup = Open();
    EXPECT_TRUE(Entry<QToolButton>(popup, QStringLiteral("automaticColor"))->isChecked());
    auto* grid = popup->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 14);
    // One grid item per standard colour, so the automatic and Other entries lie outside the grid.
    EXPECT_EQ(grid->count(), static_cast<int>(colors.size()));
    EXPECT_EQ(Entry<QPushButton>(popup, QStringLiteral("otherColor"))->text(), QStringLiteral("Other"));
}

TEST_F(ColorButtonTest, ChoosingAColourOrTheAutomaticEntry) {
    QSignalSpy chosen(&button, &CBCGPColorButton::colorChosen);
    QTest::mouseClick(Entry<QToolButton>(Open(), CellOf(RGB(255, 0, 0))), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    // RGB(255, 0, 0) is 0xFF as a COLORREF.
    EXPECT_EQ(button.GetColor(), 0xFFu);
    EXPECT_EQ(Shown(), QColor(255, 0, 0));
    // After a choice the popup is either gone or hidden.
    EXPECT_TRUE(!button.Popup() || !button.Popup()->isVisible());

    QFrame* popup = Open();
    EXPECT_TRUE(Entry<QToolButton>(popup, CellOf(RGB(255, 0, 0)))->isChecked());
    QTest::mouseClick(Entry<QToolButton>(popup, QStringLiteral("automaticColor")), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 2);
    // Choosing the automatic entry stores kAutomatic, while GetAutomaticColor still gives the
    // colour that is drawn.
    EXPECT_EQ(button.GetColor(), CBCGPColorButton::kAutomatic);
    EXPECT_EQ(button.GetAutomaticColor(), 0x8000u);
    EXPECT_EQ(Shown(), QColor(0, 128, 0));
}

TEST_F(ColorButtonTest, OtherOpensTheColourDialog) {
    QSignalSpy chosen(&button, &CBCGPColorButton::colorChosen);
    // The script is queued before the click that opens the dialog, so it is ready when the dialog
    // appears.
    prompts.DriveDialog([](QDialog& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentColor(), QColor(0, 128, 0));
        colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog.accept();
    });
    QTest::mouseClick(Entry<QPushButton>(Open(), QStringLiteral("otherColor")), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(button.GetColor(), RGB(0x12, 0x34, 0x56));

    // A rejected dialog neither emits colorChosen nor changes the colour.
    prompts.DriveDialog([](QDialog& dialog) { dialog.reject(); });
    QTest::mouseClick(Entry<QPushButton>(Open(), QStringLiteral("otherColor")), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(button.GetColor(), RGB(0x12, 0x34, 0x56));
}
