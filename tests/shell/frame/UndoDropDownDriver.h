/*
 * A mix-in for frame tests that opens the undo or redo drop-down of a toolbar button, runs a check
 * inside the open popup, and sends mouse events to the popup's list. A test class derives from it
 * and supplies DrivenFrame. Button finds the tool button through the frame's command action.
 * OpenDropDown presses the button's arrow and runs the callback from a zero-delay timer while the
 * popup is open. ReleaseOn, ItemCentre and Selected then act on the popup's list box.
 */
#pragma once
#include "shell/CMainFrame.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "shell/undo/CUndoBar.h"
#include "shell/undo/CUndoButton.h"
#include "shell/undo/CUndoListBox.h"
#include "shell/undo/CUndoMenu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// Drives the undo and redo drop-downs of a frame's toolbar 128 with real mouse events.
class UndoDropDownDriver {
protected:
    virtual ~UndoDropDownDriver() = default;
    virtual const CMainFrame& DrivenFrame() const = 0;

    // The result is null when the command has no action, or when the action's widget on toolbar
    // 128 is not a QToolButton.
    QToolButton* Button(unsigned id) const {
        const CMainFrame& frame = DrivenFrame();
        QAction* action = frame.Commands().Find(id);
        return action ? qobject_cast<QToolButton*>(frame.ToolBar(128)->widgetForAction(action)) : nullptr;
    }
    // Builds the style option of a tool button with a menu popup, so that the style returns the
    // rect of the arrow part. Pressing at its centre opens the menu rather than running the
    // command.
    static QPoint ArrowPoint(QToolButton& button) {
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        return button.style()
            ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button)
            .center();
    }
    static void SendMouse(QWidget* target, QEvent::Type type, const QPoint& pos) {
        // A move carries no button; a press reports the left button and holds it; a release
        // reports the left button with none still held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Presses the arrow of the button; `inside` runs while its popup is open (if it opens), then it is closed.
    // Whether it opened.
    bool OpenDropDown(unsigned id, const std::function<void(CUndoButton&)>& inside) {
        QToolButton* button = Button(id);
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return false;
        CUndoButton* dropDown = CUndoButton::Of(*button);
        EXPECT_NE(dropDown, nullptr);
        if (dropDown == nullptr)
            return false;
        bool opened = false;
        // The single shot is parented to the menu and queued before the press, so it sees the menu
        // still open. Closing the menu afterwards ends the popup before OpenDropDown returns.
        QTimer::singleShot(0, &dropDown->Menu(), [&] {
            opened = dropDown->Menu().isVisible();
            if (opened)
                inside(*dropDown);
            dropDown->Menu().close();
        });
        QTest::mousePress(button, Qt::LeftButton, {}, ArrowPoint(*button));
        QTest::mouseRelease(button, Qt::LeftButton, {}, ArrowPoint(*button));
        // The timer runs in the popup's own loop, or here when nothing opened.
        QApplication::processEvents();
        return opened;
    }
    static QPoint ItemCentre(CUndoListBox& list, int row) {
        return list.visualItemRect(list.item(row)).center();
    }
    // Indexes of the selected rows, in ascending order.
    static QList<int> Selected(CUndoListBox& list) {
        QList<int> rows;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->isSelected())
                rows << i;
        return rows;
    }
    // Hovers the popup's row and releases the button there.
    static void ReleaseOn(CUndoButton& button, int row) {
        // Sends a move and then a release, with no press. The popup opened on the arrow, so the
        // release alone chooses the hovered row.
        CUndoListBox& list = button.Menu().GetMenuBar().ListBox();
        SendMouse(list.viewport(), QEvent::MouseMove, ItemCentre(list, row));
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, ItemCentre(list, row));
    }
};
