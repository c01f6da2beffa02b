#pragma once
#include "shell/CBrenlowApp.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class CMainFrame;
class E2eProgramFolder;
class QAbstractItemView;
class QAction;
class QComboBox;
class QDialog;
class QModelIndex;
class QTreeWidgetItem;
class QWidget;

// The main program brought up in the test's process from a road's program folder, driven as a user drives it:
// menu entries are clicked with the mouse, dialog fields typed into and buttons pressed. Only what a user sees
// is read back, plus the state the asserts need.
class RoadApp {
public:
    explicit RoadApp(E2eProgramFolder& folder);
    ~RoadApp();

    // False when start-up failed.
    bool Started() const { return m_started; }
    CBrenlowApp& App() { return m_app; }
    CMainFrame& Frame() const;

    // Opens the menu bar's menus one after the other and clicks the first entry that matches, opening a
    // submenu on the way when the entry sits in one. False when no enabled entry matches.
    bool ClickMenuEntry(const std::function<bool(const QAction&)>& matches);
    // Opens the menu bar's menu named first with a click on its title, then clicks the entries named next, the
    // names as the user reads them (without mnemonic or shortcut). False, with a failure, when one is missing or
    // greyed.
    bool ChooseMenuEntry(const QStringList& names);
    // The entry of a command of the frame.
    bool ClickMenuCommand(unsigned commandId);
    // The toolbar button of a command of the frame, clicked once it shows enabled. False, with a failure, when no
    // button in sight has the command or it stays greyed.
    bool ClickToolButton(unsigned commandId);
    // The entries of the menu bar's first menu that name this file (the recent-file list).
    bool ClickRecentFile(const QString& fileName);
    QStringList RecentFileEntries();
    // Runs `open`, which brings up a context menu, and clicks the command's entry in it. False when the menu
    // held no such enabled entry (it is closed then).
    bool ChooseContextEntry(const std::function<void()>& open, unsigned commandId);
    // The same with the entry named as the user reads it.
    bool ChooseContextEntry(const std::function<void()>& open, const QString& name);

    // The project tree's first item with this text, scrolled into view; null when there is none.
    QTreeWidgetItem* TreeItem(const QString& text) const;
    // A click (or double click) on the item as the user gives it; a right click brings up its menu.
    void ClickTreeItem(QTreeWidgetItem& item, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    // The widget of the active document window, null without one.
    QWidget* ActiveDocument() const;

    // The output window's lines.
    QStringList OutputLines() const;

    // The frame closed as the user closes it (the exit command), then the program's shutdown.
    void Exit();
    bool Exited() const { return m_exited; }

    // The widget as shown, also saved as build/screenshots/e2e-<name>.png.
    static QImage Screenshot(QWidget& widget, const QString& name);

private:
    QStringList EntriesOfFirstMenu();

    CBrenlowApp m_app;
    bool m_started = false;
    bool m_exited = false;
};

// The text a user reads on a menu entry, button or label: without its mnemonic and its shortcut.
QString ShownText(const QString& caption);

// A click on the grid's cell, F2, `text` typed over what the cell holds (an empty text deletes it), then Enter; the
// grid takes the entry once its editor has closed.
void TypeIntoCell(QAbstractItemView& grid, const QModelIndex& cell, const QString& text);

// A click on the combo box opens its list, a click on the item with this text chooses it; false when the box has
// no such item.
bool ChooseItem(QComboBox& combo, const QString& text);

// Dialog fields driven with the user's keys and clicks; a field is found by the id in its object name.
namespace RoadDialog {
QWidget* Control(QDialog& dialog, int id);
// A click into the field, its text selected and deleted, then `text` typed.
void Type(QDialog& dialog, int id, const QString& text);
// A click on the button.
void Press(QDialog& dialog, int id);
// A click on the button that reads `text` in the window; false, with a failure, when there is none.
bool PressNamed(QWidget& window, const QString& text);
// The field of the label that reads `label`; null, with a failure, when there is none.
QWidget* Labelled(QWidget& window, const QString& label);
// The item chosen from the combo box's list (ChooseItem).
bool Choose(QDialog& dialog, int id, const QString& text);
} // namespace RoadDialog
