/*
 * Drives the started main program the way a user would, for the window-lifetime tests. SetUp
 * starts a new RoadApp on m_folder for each test, and TearDown ends it. Each step finds a
 * project-tree entry, scrolls to it and clicks it or runs a context-menu command on it. Dialog and
 * message-box answers are queued on m_prompts before the click that shows them, since the handlers
 * run during that click. Afterwards the steps read the result back from the front MDI window, the
 * tab groups or the usage window.
 */
#include "tests/shell/lifetimes/WindowsRoad.h"

#include "codegen/CUserInst.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/ProjectContentCommands.h"
#include "shell/usage/CGEUseStatusTopView.h"
#include "shell/usage/CGEUseStatusView.h"
#include "shell/usage/CRightView.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {
// Control ids that RoadDialog looks up inside the model and user-instruction dialogs, passed as
// the first argument of Choose and Type.
constexpr int kModelList = 1067;
constexpr int kUserInstName = 1249;
constexpr int kParamCount = 1054;
} // namespace

// The frame is sized before any step computes tab rectangles or drop points inside it.
void WindowsRoad::SetUp() {
    m_app = std::make_unique<RoadApp>(m_folder);
    ASSERT_TRUE(m_app->Started());
    Frame().resize(1280, 900);
}

void WindowsRoad::TearDown() {
    // Ends the program here, before the fixture's members are destroyed.
    m_app.reset();
}

void WindowsRoad::NewProject(const QString& model) {
    ProjectSteps::NewProject(*m_app, m_prompts, model);
}

void WindowsRoad::ChangeModel(const QString& model) {
    bool chosen = false;
    // The handler runs inside the double click below. When the model is not in the list it presses
    // Cancel, so the dialog still closes and the failure is reported at the check on `chosen`.
    m_prompts.DriveDialog([&](QDialog& dialog) {
        chosen = RoadDialog::Choose(dialog, kModelList, model);
        RoadDialog::Press(dialog, chosen ? IDOK : IDCANCEL);
    });
    m_prompts.AnswerMessageBox(IDYES);
    // The device entry is found by the current model's name, so a null model would leave nothing
    // to double-click.
    const CDeviceType* current = Frame().GetDocument().GetCurrentModel();
    ASSERT_NE(current, nullptr);
    DoubleClick(Entry(current->Name));
    // Checked only after the double click, because `chosen` is set while that click runs the
    // queued handler.
    ASSERT_TRUE(chosen) << "model " << model.toStdString() << " is not offered";
    ASSERT_EQ(Frame().GetDocument().GetCurrentModel()->Name, model);
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
// returning a value. Callers such as DoubleClick and TreeCommand accept the null this may return.
QTreeWidgetItem* WindowsRoad::Entry(const QString& text) {
    QTreeWidgetItem* entry = m_app->TreeItem(text);
    EXPECT_NE(entry, nullptr) << "no tree entry " << text.toStdString();
    return entry;
}

QTreeWidgetItem* WindowsRoad::UserInstEntry() {
    CProjectTreeCtrl& tree = *Frame().ProjectTree();
    // Walks the tree in iterator order (depth-first) and returns the first entry of the kind, or
    // null when there is none.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (CProjectTreeCtrl::KindOf(**it) == CProjectTreeCtrl::ItemKind::UserInst)
            return *it;
    return nullptr;
}

QTreeWidgetItem* WindowsRoad::UnitEntry(const QString& label) {
    CProjectTreeCtrl& tree = *Frame().ProjectTree();
    // The colon keeps one label from matching a longer one: label "X" matches "X: …" but not "X1:
    // …".
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (CProjectTreeCtrl::KindOf(**it) == CProjectTreeCtrl::ItemKind::ProgramUnit &&
            (*it)->text(0).startsWith(label + QLatin1Char(':')))
            return *it;
    return nullptr;
}

QTreeWidgetItem* WindowsRoad::SymbolTableEntry(bool system) {
    // Takes the first table in GetTables order whose IsSystem flag equals `system`. The tree
    // lookup by its name may itself return null.
    for (const CSymbolTable* table : Frame().GetDocument().GetSymbolTables().GetTables())
        if (table->IsSystem() == system)
            return m_app->TreeItem(table->Name());
    return nullptr;
}

bool WindowsRoad::TreeCommand(QTreeWidgetItem* entry, unsigned commandId) {
    if (entry == nullptr)
        return false;
    // Scrolls first so the entry's row is on screen where the clicks land.
    Frame().ProjectTree()->scrollToItem(entry);
    // The left click selects the entry. The right click, made inside ChooseContextEntry, opens the
    // menu from which commandId is picked.
    m_app->ClickTreeItem(*entry);
    return m_app->ChooseContextEntry([&] { m_app->ClickTreeItem(*entry, Qt::RightButton); }, commandId);
}

void WindowsRoad::DoubleClick(QTreeWidgetItem* entry) {
    if (entry == nullptr)
        return;
    Frame().ProjectTree()->scrollToItem(entry);
    m_app->ClickTreeItem(*entry, Qt::LeftButton, true);
}

void WindowsRoad::NewUserInst(const QString& name, int params) {
    bool accepted = false;
    // Queued before TreeCommand opens the dialog. `accepted` is read from the dialog's result
    // after OK is pressed, so a refused name or count shows up as false.
    m_prompts.DriveDialog([&](QDialog& dialog) {
        RoadDialog::Type(dialog, kUserInstName, name);
        EXPECT_TRUE(RoadDialog::Choose(dialog, kParamCount, QString::number(params)));
        RoadDialog::Press(dialog, IDOK);
        accepted = dialog.result() == QDialog::Accepted;
    });
    // Finds the user-instruction folder by its resource text (kUserInstFolder), then runs the
    // new-instruction command from its context menu.
    ASSERT_TRUE(TreeCommand(Entry(PromptPort::LoadString(kUserInstFolder)), ProjectContentCommands::kNewUserInst));
    ASSERT_TRUE(accepted);
    ASSERT_NE(UserInst(name), nullptr);
}

const CUserInst* WindowsRoad::UserInst(const QString& name) {
    return Frame().GetCodeExtension()->GetUserCode().UserInsts().FindByName(name);
}

CLogicProgView* WindowsRoad::UnitView(const QString& label) {
    DoubleClick(UnitEntry(label));
    QMdiSubWindow* active = Frame().MDIGetActive();
    auto* view = active ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
    // The front window counts only if its unit has this address label; otherwise the result is
    // null and the test is marked failed.
    EXPECT_TRUE(view && view->GetUnit() && view->GetUnit()->GetAddressLabel() == label)
        << "no window of " << label.toStdString() << " in front";
    return view;
}

CGEUseStatusView* WindowsRoad::LocateInUsage(const QString& prefix, const QString& element) {
    DoubleClick(Entry(PromptPort::LoadString(kElementUsageEntry)));
    QMdiSubWindow* active = Frame().MDIGetActive();
    auto* usage = active ? qobject_cast<CGEUseStatusView*>(active->widget()) : nullptr;
    if (usage == nullptr) {
        ADD_FAILURE() << "no usage window in front";
        return nullptr;
    }
    QTabBar* tabs = usage->TopView()->GetTabs();
    // Clicks the tab whose text equals `prefix`. When no tab has that text, nothing is clicked,
    // the check below fails, and typing still goes ahead.
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->tabText(tab) == prefix)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), prefix);
    TypeLocate(*usage, element);
    return usage;
}

void WindowsRoad::TypeLocate(CGEUseStatusView& usage, const QString& element) {
    QLineEdit* edit = usage.TopView()->GetLocateEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    // Clears any earlier text key by key from its end before typing, so the edit ends holding
    // exactly `element`.
    while (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, element);
    EXPECT_EQ(edit->text(), element);
}

void WindowsRoad::ClickTab(QMdiSubWindow& window) {
    CMDITabGroups& groups = *Frame().GetMDIArea();
    QMdiArea* group = groups.Group(groups.GroupOf(&window));
    QTabBar* bar = group ? group->findChild<QTabBar*>() : nullptr;
    ASSERT_NE(bar, nullptr) << "the window has no tab";
    // The tab index is taken as the window's position in its group's subWindowList.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(group->subWindowList().indexOf(&window))).center());
}

QStringList WindowsRoad::UsesShown() {
    CGEUseStatusView* usage = Frame().ElementUsageView();
    QStringList rows;
    if (usage == nullptr)
        return rows;
    QTableWidget& uses = *usage->RightView()->GetGrid();
    for (int row = 0; row < uses.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < uses.columnCount(); ++column)
            cells << (uses.item(row, column) ? uses.item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool WindowsRoad::DropActiveTab(unsigned commandId) {
    CMDITabGroups& groups = *Frame().GetMDIArea();
    QMdiSubWindow* active = groups.ActiveDocument();
    QMdiArea* group = active ? groups.Group(groups.GroupOf(active)) : nullptr;
    QTabBar* bar = group ? group->findChild<QTabBar*>() : nullptr;
    if (bar == nullptr)
        return false;
    // The drag starts at the centre of the active window's tab.
    const QPoint tab = bar->tabRect(int(group->subWindowList().indexOf(active))).center();
    return m_app->ChooseContextEntry(
        [&] {
            QTest::mousePress(bar, Qt::LeftButton, {}, tab);
            // Releases the button the bar's height plus 60 px below the press point, well off the
            // bar, and ChooseContextEntry picks commandId from the menu that follows. The result
            // is false when there is no active document or tab bar.
            QTest::mouseRelease(bar, Qt::LeftButton, {}, tab + QPoint(0, bar->height() + 60));
        },
        commandId);
}

QMdiSubWindow* WindowsRoad::SecondGroupsWindow() {
    CMDITabGroups& groups = *Frame().GetMDIArea();
    EXPECT_EQ(groups.GroupCount(), 2);
    QMdiArea* second = groups.Group(1);
    EXPECT_TRUE(second && second->subWindowList().size() == 1);
    // Still returns group 1's first window when the counts differ, so the checks above only mark
    // the failure. The result is null when there is no second group.
    return second ? second->subWindowList().value(0) : nullptr;
}

QList<QMdiSubWindow*> WindowsRoad::DocumentWindows() {
    // What was posted before the windows closed first, in its order; then the closed windows go.
    QApplication::processEvents();
    // processEvents does not run deleteLater requests from here, so they are sent explicitly and
    // closed windows are deleted before Documents() is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Frame().GetMDIArea()->Documents();
}
