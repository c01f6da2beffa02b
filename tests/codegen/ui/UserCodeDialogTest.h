#pragma once
#include "tests/codegen/UserCodeProject.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableWidget>

// Dialog tests on the built Pelmira with a new project of the shipped model, and real input into grid cells.
class UserCodeDialogTest : public PelmiraDialogTest {
protected:
    // The last message box shown.
    QString LastMessage() const { return m_prompts.Shown().isEmpty() ? QString() : m_prompts.Shown().back().text; }

    // The cell editor the grid shows now (closed ones linger until deleted).
    template <class T> static T* OpenEditor(QTableWidget& grid) {
        for (T* editor : grid.viewport()->findChildren<T*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    static QPoint CellCenter(QTableWidget& grid, int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
    // Clicks a cell and opens its editor with F2.
    static void EditCell(QTableWidget& grid, int row, int column) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
        QTest::keyClick(grid.viewport(), Qt::Key_F2);
    }
    // Opens a cell's drop-down, moves `downs` options down and confirms with Enter.
    static void ChooseInCell(QTableWidget& grid, int row, int column, int downs) {
        EditCell(grid, row, column);
        auto* editor = OpenEditor<QComboBox>(grid);
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        const QString chosen = editor->currentText();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(ProcessEventsUntil([&] { return grid.item(row, column)->text() == chosen; }));
    }
    static void TypeInCell(QTableWidget& grid, int row, int column, const QString& text) {
        EditCell(grid, row, column);
        auto* editor = OpenEditor<QLineEdit>(grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_TRUE(ProcessEventsUntil([&] { return grid.item(row, column)->text() == text; }));
    }
    // Types as a keyboard does: ASCII by keys, other characters as an input method commits them.
    static void TypeText(QWidget* widget, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(widget, QString(c));
                continue;
            }
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(widget, &event);
        }
    }
    // A check box takes clicks on its box and label only.
    static void ClickCheckBox(QAbstractButton& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.height() / 2, box.height() / 2));
    }
    static void PressDown(QComboBox& combo, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&combo, Qt::Key_Down);
    }

    UserCodeProject project;
};
