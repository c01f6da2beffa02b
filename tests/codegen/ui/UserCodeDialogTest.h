#pragma once
#include "tests/codegen/UserCodeProject.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

// Dialog tests on the built Pelmira with a new project of the shipped model, and real input into grid cells.
class UserCodeDialogTest : public PelmiraDialogTest {
protected:
    // The last message box shown.
    QString LastMessage() const {
        return m_prompts.Shown().isEmpty() ? QString() : m_prompts.Shown().back().text;
    }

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
    // Opens a cell's drop-down by double-clicking it, moves `downs` options down and confirms with Enter.
    static void ChooseInCell(QTableWidget& grid, int row, int column, int downs) {
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
        auto* editor = OpenEditor<QComboBox>(grid);
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        const QString chosen = editor->currentText();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(ProcessEventsUntil([&] { return grid.item(row, column)->text() == chosen; }));
    }
    static void TypeInCell(QTableWidget& grid, int row, int column, const QString& text) {
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
        auto* editor = OpenEditor<QLineEdit>(grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_TRUE(ProcessEventsUntil([&] { return grid.item(row, column)->text() == text; }));
    }
    static void PressDown(QComboBox& combo, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&combo, Qt::Key_Down);
    }

    UserCodeProject project;
};
