#pragma once
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class CGEUseStatusView;
class CLogicProgView;
class CUserInst;
class QMdiSubWindow;
class QTreeWidgetItem;

// The main program started in the test's process, as in the roads, with the steps that open windows on project
// objects and the commands that free them, all taken as a user takes them: clicks in the project tree, its
// context menus, the menus and the dialogs.
class WindowsRoad : public ::testing::Test {
public:
    static constexpr int kUserInstFolder = 701;
    static constexpr int kUserSourceEntry = 703;
    static constexpr int kElementUsageEntry = 687;

    void SetUp() override;
    void TearDown() override;

    RoadApp& App() { return *m_app; }
    CMainFrame& Frame() { return m_app->Frame(); }

    // A new project (32846) of the model, with its main program's window in front.
    void NewProject(const QString& model);
    // A double click on the device entry, the model chosen in dialog 197 and the change confirmed (672).
    void ChangeModel(const QString& model);
    // The tree entry with exactly this text; the test fails without one.
    QTreeWidgetItem* Entry(const QString& text);
    // The entry of the first user instruction, of the unit with this label, of the first system and user table.
    QTreeWidgetItem* UserInstEntry();
    QTreeWidgetItem* UnitEntry(const QString& label);
    QTreeWidgetItem* SymbolTableEntry(bool system);
    // A left click on the entry, then its context menu's command; false when the menu had no such entry.
    bool TreeCommand(QTreeWidgetItem* entry, unsigned commandId);
    void DoubleClick(QTreeWidgetItem* entry);

    // A user instruction of this name with `params` word inputs, made through the user instruction folder's
    // context menu and dialog 208.
    void NewUserInst(const QString& name, int params);
    const CUserInst* UserInst(const QString& name);
    // The ladder window of the unit with this label, opened from the tree and in front.
    CLogicProgView* UnitView(const QString& label);
    // The usage window opened from its tree entry, showing the type of `prefix` with `element` located.
    CGEUseStatusView* LocateInUsage(const QString& prefix, const QString& element);
    // Types the element into the usage window's locate edit.
    void TypeLocate(CGEUseStatusView& usage, const QString& element);
    // A click on the tab of the document window.
    void ClickTab(QMdiSubWindow& window);
    // The texts of the usage window's uses list, one row per use.
    QStringList UsesShown();
    // Drags the tab of the active document off its bar and chooses the command in the drop menu (204).
    bool DropActiveTab(unsigned commandId);
    // The document window of the second tab group, once there is one holding one window.
    QMdiSubWindow* SecondGroupsWindow();
    // The document windows of every tab group, closed ones gone.
    QList<QMdiSubWindow*> DocumentWindows();

    E2eProgramFolder m_folder;
    ScriptedPrompts m_prompts;
    std::unique_ptr<RoadApp> m_app;
};
