/*
 * Tests two cell delegates on a QTableView: CButtonItem, which paints a raised button and reports
 * a mouse release through ItemChanged, and CBCGPGridComboItem, which edits through a non-editable
 * combo box limited to its options. The fixture shows a 2 by 2 QStandardItemModel and processes
 * events once so the view is laid out. CellCentre gives a cell's click point, and Cell grabs the
 * cell's area of the viewport as an image.
 */
#include "platform/widgets/CBCGPGridComboItem.h"
#include "platform/widgets/CButtonItem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GridItemTest : public ::testing::Test {
protected:
    GridItemTest() : model(2, 2) {
        view.setModel(&model);
        view.resize(300, 120);
        view.show();
        // Lets the shown view lay out so visualRect returns real cell positions.
        QCoreApplication::processEvents();
    }

    QPoint CellCentre(int row, int column) const { return view.visualRect(model.index(row, column)).center(); }
    QImage Cell(int row, int column) {
        return view.viewport()->grab(view.visualRect(model.index(row, column))).toImage();
    }

    QStandardItemModel model;
    QTableView view;
};

using ButtonItemTest = GridItemTest;
using GridComboItemTest = GridItemTest;

} // namespace

TEST_F(ButtonItemTest, NotifiesOnceOnReleaseAndNeverOpensAnEditor) {
    CButtonItem button;
    view.setItemDelegateForColumn(1, &button);
    QList<QModelIndex> changed;
    QObject::connect(&button, &CButtonItem::ItemChanged, [&](const QModelIndex& index) { changed << index; });

    // A press alone reports nothing, and the release reports once with the pressed cell's index.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_TRUE(changed.isEmpty());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front(), model.index(0, 1));

    // A right click adds no report.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, CellCentre(0, 1));
    EXPECT_EQ(changed.size(), 1);

    // Neither an edit request nor F2 leaves any editor widget in the viewport.
    view.edit(model.index(1, 1));
    QTest::keyClick(view.viewport(), Qt::Key_F2);
    EXPECT_TRUE(view.viewport()->findChildren<QWidget*>().isEmpty());
}

TEST_F(ButtonItemTest, IsDrawnAsARaisedButtonCaptionedWithItsValue) {
    CButtonItem button;
    view.setItemDelegateForColumn(1, &button);
    model.setData(model.index(1, 1), QStringLiteral("ON"));
    // Cell (0, 1) holds no value, while (1, 1) holds "ON".
    const QImage image = Cell(0, 1);
    const QPalette& colours = view.palette();
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    // The border has two layers: Midlight then Light on the top-left, Shadow then Dark on the
    // bottom-right, and the Button colour on the face.
    EXPECT_EQ(image.pixel(1, 1), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(image.pixel(r - 1, b - 1), colours.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(2, 2), colours.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(r - 2, b - 2), colours.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(4, 4), colours.color(QPalette::Button).rgb());

    // A cell without a value reads "ON", just as one holding it.
    EXPECT_EQ(image, Cell(1, 1));
    // Counts dark pixels as caption ink, so more than 10 shows the caption was drawn.
    int caption = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            caption += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(caption, 10);
    model.setData(model.index(1, 1), QStringLiteral("OFF"));
    // A different value draws a different caption.
    EXPECT_NE(image, Cell(1, 1));
}

TEST_F(GridComboItemTest, AcceptsOnlyValuesFromItsList) {
    CBCGPGridComboItem combo;
    for (const char* option : {"十进制", "十六进制", "二进制"})
        combo.AddOption(QString::fromUtf8(option));
    view.setItemDelegateForColumn(0, &combo);
    const QModelIndex cell = model.index(0, 0);
    model.setData(cell, QStringLiteral("十进制"));

    view.edit(cell);
    // The editor is looked up as a QComboBox child of the viewport.
    auto* editor = view.viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEditable());
    EXPECT_EQ(editor->currentText(), u"十进制");
    // A typed Chinese character, as an input method delivers it, would otherwise pick the option it starts.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("二"));
    // Sent as text with no key code, the way an input method delivers a character.
    QCoreApplication::sendEvent(editor, &typed);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    EXPECT_EQ(editor->currentText(), u"十进制");
    // Down moves to the next option, and Return commits it to the model.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->currentText(), QString::fromUtf8("十六进制"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.data(cell).toString(), QString::fromUtf8("十六进制"));

    // A value outside the list is left alone.
    model.setData(cell, QStringLiteral("x"));
    view.edit(cell);
    editor = view.viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    // Typing and Return over a value outside the list leave the model unchanged.
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.data(cell).toString(), u"x");
}

TEST_F(GridComboItemTest, ACellsOwnOptionsReplaceTheDelegates) {
    CBCGPGridComboItem combo;
    combo.AddOption(QStringLiteral("column"));
    view.setItemDelegateForColumn(0, &combo);
    // A cell's OptionsRole list replaces the delegate's own options for that cell only.
    model.setData(model.index(1, 0), QStringList{QStringLiteral("a"), QStringLiteral("b")},
                  CBCGPGridComboItem::OptionsRole);

    const auto options = [&](int row) {
        view.edit(model.index(row, 0));
        auto* editor = view.viewport()->findChild<QComboBox*>();
        QStringList texts;
        for (int i = 0; editor && i < editor->count(); ++i)
            texts << editor->itemText(i);
        // Escape closes the editor, and handling DeferredDelete destroys it, so the next findChild
        // finds the new editor rather than the old one.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return texts;
    };
    EXPECT_EQ(options(0), QStringList{QStringLiteral("column")});
    EXPECT_EQ(options(1), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}
