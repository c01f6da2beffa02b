#pragma once
#include "shell/CBrenlowApp.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class CMainFrame;
class E2eProgramFolder;
class QAction;
class QDialog;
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
    // The entry of a command of the frame.
    bool ClickMenuCommand(unsigned commandId);
    // The entries of the menu bar's first menu that name this file (the recent-file list).
    bool ClickRecentFile(const QString& fileName);
    QStringList RecentFileEntries();
    // Runs `open`, which brings up a context menu, and clicks the command's entry in it. False when the menu
    // held no such enabled entry (it is closed then).
    bool ChooseContextEntry(const std::function<void()>& open, unsigned commandId);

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
    void BringToFront();

    CBrenlowApp m_app;
    bool m_started = false;
    bool m_exited = false;
};

// Types into the widget as a user does: ASCII on the keys, other characters committed by the input method.
void TypeText(QWidget* widget, const QString& text);

// Dialog fields driven with key and mouse events; a field is found by the id in its object name.
namespace RoadDialog {
QWidget* Control(QDialog& dialog, int id);
// Selects the field's text and types `text` over it.
void Type(QDialog& dialog, int id, const QString& text);
void Press(QDialog& dialog, int id);
// Steps through a combo box with the arrow keys until it shows `text`; false when it has no such item.
bool Choose(QDialog& dialog, int id, const QString& text);
} // namespace RoadDialog
