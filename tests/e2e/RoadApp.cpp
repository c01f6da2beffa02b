/*
 * Drives the main program inside the test's process the way a user does, for end-to-end tests.
 * RoadApp owns the application object, starts it in its constructor and shuts it down once,
 * through Exit or else in its destructor, with m_exited deciding which. Its menu, toolbar, tree
 * and context-menu methods find an action or widget, send a real click at its screen point through
 * UserInput, and wait with ProcessEventsUntil for the result to show; most misses come back as a
 * gtest failure and a false return. ShownText lets entries be matched by the text a user reads,
 * and the free functions and RoadDialog drive grids, combo boxes and dialog controls the same way.
 */
#include "tests/e2e/RoadApp.h"

#include "platform/CommandRouter.h"
#include "shell/CMainFrame.h"
#include "shell/COutputList.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/CommandActions.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/MenuClicks.h"
#include "tests/support/UserInput.h"

#include "tests/support/TestPaths.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

using MenuClicks::ChooseInNextPopup;
using MenuClicks::ClickIn;
using MenuClicks::CloseAllPopups;
using MenuClicks::OpenBarMenu;

// Only visible actions that are not separators count, compared by their shown text; the first
// match wins, and the result is null when none matches.
QAction* EntryNamed(const QWidget& menu, const QString& name) {
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator() && ShownText(action->text()) == name)
            return action;
    return nullptr;
}

} // namespace

// Cuts off the shortcut after the tab, drops a trailing bracketed mnemonic, then removes single
// ampersands and keeps a doubled one as a literal '&'. For example "Save &As...\tCtrl+S" gives
// "Save As...", "Open(&O)" gives "Open" and "Salt && Pepper" gives "Salt & Pepper".
QString ShownText(const QString& caption) {
    QString text = caption.section(u'\t', 0, 0);
    static const QRegularExpression mnemonicInBrackets(QStringLiteral("\\(&.\\)$"));
    text.remove(mnemonicInBrackets);
    // The doubled ampersand is parked as a control character so that removing single '&' does not
    // eat it, then turned back into one '&'.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return text.trimmed();
}

// m_app is built with the folder's registry base before InitInstance runs; m_started records
// whether start-up succeeded.
RoadApp::RoadApp(E2eProgramFolder& folder) : m_app(folder.RegistryBase()) {
    m_started = m_app.InitInstance({QStringLiteral("Tessaro")});
    // The window system puts a new program's window in front.
    if (m_started) {
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame())) << "the main window did not come to the front";
    }
}

RoadApp::~RoadApp() {
    // Menus that a failed step left open are closed first; ExitInstance runs here only when Exit
    // has not already run it, so shutdown happens once.
    CloseAllPopups();
    if (!m_exited)
        m_app.ExitInstance();
}

// Dereferences the app's main window, so callers need a started app.
CMainFrame& RoadApp::Frame() const {
    return *m_app.GetMainWnd();
}

bool RoadApp::ClickMenuEntry(const std::function<bool(const QAction&)>& matches) {
    return MenuClicks::ClickBarEntry(*Frame().menuBar(), matches);
}

// The first name is a menu bar title; each later name is an entry of the menu the previous name
// opened. For {"File", "Export", "Image"} the bar menu File opens, Export is clicked and its
// submenu awaited, then Image is clicked and true returned. A missing or disabled entry, or a
// submenu that does not show, breaks out to the failure below; with a single name the loop does
// not run and the call ends there too.
bool RoadApp::ChooseMenuEntry(const QStringList& names) {
    QMenuBar& bar = *Frame().menuBar();
    QAction* title = names.isEmpty() ? nullptr : EntryNamed(bar, names.front());
    QMenu* menu = title ? OpenBarMenu(bar, int(bar.actions().indexOf(title))) : nullptr;
    for (qsizetype level = 1; menu && level < names.size(); ++level) {
        QAction* entry = EntryNamed(*menu, names[level]);
        if (!entry || !entry->isEnabled())
            break;
        UserInput::Click(UserInput::ScreenPoint(*menu, menu->actionGeometry(entry).center()));
        // Success comes only from the last name; the earlier ones must open a submenu.
        if (level + 1 == names.size())
            return true;
        menu = entry->menu();
        // Waits for the submenu to show before searching it; if it never shows, menu becomes null
        // and the loop ends.
        if (menu && !ProcessEventsUntil([&] { return menu->isVisible(); }))
            menu = nullptr;
    }
    ADD_FAILURE() << "no enabled menu entry " << names.join(QStringLiteral(" > ")).toStdString();
    // Popups opened on the way are closed so the next step starts from a closed menu bar.
    CloseAllPopups();
    return false;
}

bool RoadApp::ClickMenuCommand(unsigned commandId) {
    // A command the frame does not know gives false without a failure; otherwise the entry is
    // matched by identity with the frame's action, not by its text.
    const QAction* command = Frame().Commands().Find(commandId);
    return command && ClickMenuEntry([command](const QAction& action) { return &action == command; });
}

bool RoadApp::ClickToolButton(unsigned commandId) {
    // Only the first visible button whose default action carries the command is tried; if it does
    // not turn enabled during the wait, the loop stops and the failure is reported without trying
    // another button.
    for (QToolButton* button : Frame().findChildren<QToolButton*>()) {
        if (!button->isVisible() || !button->defaultAction() ||
            CommandRouter::CommandId(*button->defaultAction()) != commandId)
            continue;
        if (!ProcessEventsUntil([button] { return button->isEnabled(); }))
            break;
        UserInput::Click(UserInput::ScreenPoint(*button));
        return true;
    }
    ADD_FAILURE() << "no enabled button for command " << commandId;
    return false;
}

bool RoadApp::ClickRecentFile(const QString& fileName) {
    // Matches an entry whose text ends in a space and the file name, so "&2 road.prj" matches
    // "road.prj".
    return ClickMenuEntry([&](const QAction& action) { return action.text().endsWith(u' ' + fileName); });
}

bool RoadApp::ChooseContextEntry(const std::function<void()>& open, const QString& name) {
    // The popup that open brings up is searched by shown text; a missing or disabled entry makes
    // the lambda return false, so no entry is clicked.
    return ChooseInNextPopup(open, [&](QMenu& popup) {
        QAction* entry = EntryNamed(popup, name);
        if (!entry || !entry->isEnabled())
            return false;
        UserInput::Click(UserInput::ScreenPoint(popup, popup.actionGeometry(entry).center()));
        return true;
    });
}

bool RoadApp::ChooseContextEntry(const std::function<void()>& open, unsigned commandId) {
    // An entry matches when it is the frame's shared action for the command or, having no submenu,
    // carries the command id in its data. When the frame has no such action, shared is null and
    // only the data test can match.
    const QAction* shared = Frame().Commands().Find(commandId);
    return ChooseInNextPopup(open, [&](QMenu& popup) {
        return ClickIn(popup, [&](const QAction& action) {
            return &action == shared || (!action.menu() && action.data().toUInt() == commandId);
        });
    });
}

QTreeWidgetItem* RoadApp::TreeItem(const QString& text) const {
    CProjectTreeCtrl* tree = Frame().ProjectTree();
    // The iterator walks the whole tree in order, parents before their children, so the first item
    // in that order whose column-0 text equals text is returned.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == text) {
            tree->scrollToItem(*it);
            return *it;
        }
    }
    return nullptr;
}

void RoadApp::ClickTreeItem(QTreeWidgetItem& item, Qt::MouseButton button, bool twice) {
    CProjectTreeCtrl* tree = Frame().ProjectTree();
    // In sight, as the user scrolls to it.
    tree->scrollToItem(&item);
    // On the item's text, where a user points; the rest of the row takes no click.
    const QRect row = tree->visualItemRect(&item);
    // The click point is the middle of the item's text: the row's left edge plus the icon width
    // and 4 px, plus half the text width. With the row at x 20, 16 px icons and a 60 px text, x =
    // 20 + 16 + 4 + 30 = 70, at the row's vertical centre.
    const QPoint at(row.left() + tree->iconSize().width() + 4 + tree->fontMetrics().horizontalAdvance(item.text(0)) / 2,
                    row.center().y());
    const QPoint global = UserInput::ScreenPoint(*tree->viewport(), at);
    if (twice)
        UserInput::DoubleClick(global);
    else
        UserInput::Click(global, button);
}

QWidget* RoadApp::ActiveDocument() const {
    QMdiSubWindow* active = Frame().MDIGetActive();
    return active ? active->widget() : nullptr;
}

QStringList RoadApp::RecentFileEntries() {
    // Keeps the first menu's captions written as '&' and a digit with more after them, so "&1
    // road.prj" is kept while "&Open" and the two-character "&1" are dropped.
    QStringList entries;
    for (const QString& text : EntriesOfFirstMenu()) {
        if (text.size() > 2 && text[0] == u'&' && text[1].isDigit())
            entries << text;
    }
    return entries;
}

QStringList RoadApp::EntriesOfFirstMenu() {
    QStringList texts;
    // Opens the first bar menu so its entries are read as a user would see them, then closes every
    // popup whether or not it opened.
    if (QMenu* popup = OpenBarMenu(*Frame().menuBar(), 0)) {
        for (const QAction* action : popup->actions())
            texts << action->text();
    }
    CloseAllPopups();
    return texts;
}

QStringList RoadApp::OutputLines() const {
    QStringList lines;
    // Lines come in the list's row order, top first.
    const COutputList& list = Frame().OutputBar()->GetOutputList();
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

void RoadApp::Exit() {
    // Either ASSERT_TRUE returns from Exit on failure, leaving m_exited false so the destructor
    // still calls ExitInstance.
    ASSERT_TRUE(ClickMenuCommand(57665)) << "no exit entry";
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Frame().isVisible(); })) << "the window stayed open";
    // The app is shut down only after the frame has closed; m_exited then keeps the destructor
    // from doing it a second time.
    m_app.ExitInstance();
    m_exited = true;
}

QImage RoadApp::Screenshot(QWidget& widget, const QString& name) {
    // The image is returned whether or not the save below succeeds; mkpath creates the screenshots
    // folder when it is missing.
    const QImage image = widget.grab().toImage();
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    QDir().mkpath(folder);
    image.save(folder + QStringLiteral("/e2e-") + name + QStringLiteral(".png"));
    return image;
}

void TypeIntoCell(QAbstractItemView& grid, const QModelIndex& cell, const QString& text) {
    // The click makes the cell current and F2 opens its editor; editing holds while the key target
    // lies inside the grid's viewport, where the editor sits. Without an editor the ASSERT returns
    // before anything is typed.
    grid.scrollTo(cell);
    UserInput::Click(UserInput::ScreenPoint(*grid.viewport(), grid.visualRect(cell).center()));
    UserInput::Key(Qt::Key_F2);
    const auto editing = [&] { return grid.viewport()->isAncestorOf(UserInput::KeyTarget()); };
    ASSERT_TRUE(editing()) << "no editor in row " << cell.row() << " column " << cell.column();
    UserInput::TypeOver(text);
    // Nothing typed over the cell's text: it is deleted.
    if (text.isEmpty())
        UserInput::Key(Qt::Key_Delete);
    UserInput::Key(Qt::Key_Return);
    // The grid takes the entry once its editor has closed.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !editing(); }));
    // One more round of events after the editor has closed, so work the commit queued is done
    // before the caller reads the grid.
    QApplication::processEvents();
}

bool ChooseItem(QComboBox& combo, const QString& text) {
    // A text the box does not hold returns false before anything is clicked and without a failure.
    const int index = combo.findText(text);
    if (index < 0)
        return false;
    UserInput::Click(UserInput::ScreenPoint(combo));
    auto* list = combo.view();
    if (!ProcessEventsUntil([&] { return list->isVisible(); })) {
        ADD_FAILURE() << "the list of the combo box did not open";
        return false;
    }
    // The item is looked up in the combo's model column so the click lands on the row findText
    // reported.
    const QModelIndex item = combo.model()->index(index, combo.modelColumn());
    list->scrollTo(item);
    UserInput::Click(UserInput::ScreenPoint(*list->viewport(), list->visualRect(item).center()));
    // The wait for the list to close is not checked; success is judged by the current text alone.
    ProcessEventsUntil([&] { return !list->isVisible(); });
    return combo.currentText() == text;
}

namespace RoadDialog {

QWidget* Control(QDialog& dialog, int id) {
    // A control's object name is c followed by its id, so id 1001 is looked up as "c1001"; a
    // missing one fails the test and null is returned.
    QWidget* control = dialog.findChild<QWidget*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

void Type(QDialog& dialog, int id, const QString& text) {
    QWidget* field = Control(dialog, id);
    if (!field)
        return;
    UserInput::Click(UserInput::ScreenPoint(*field));
    // Ctrl+A then Delete clear what the field held, so the typed text replaces it instead of
    // joining it.
    UserInput::Key(Qt::Key_A, Qt::ControlModifier);
    UserInput::Key(Qt::Key_Delete);
    UserInput::Type(text);
}

bool PressNamed(QWidget& window, const QString& text) {
    // The first visible button in findChildren order whose shown text matches is clicked.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && ShownText(button->text()) == text) {
            UserInput::Click(UserInput::ScreenPoint(*button));
            return true;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << window.windowTitle().toStdString();
    return false;
}

QWidget* Labelled(QWidget& window, const QString& label) {
    // A label counts only when it is visible, its shown text matches and it has a buddy; that
    // buddy is the field returned.
    for (QLabel* shown : window.findChildren<QLabel*>())
        if (shown->isVisible() && ShownText(shown->text()) == label && shown->buddy())
            return shown->buddy();
    ADD_FAILURE() << "no field labelled " << label.toStdString() << " in " << window.windowTitle().toStdString();
    return nullptr;
}

void Press(QDialog& dialog, int id) {
    // A control that is not a button is passed over without a word; a missing one was already
    // reported by Control.
    if (auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id)))
        UserInput::Click(UserInput::ScreenPoint(*button));
}

bool Choose(QDialog& dialog, int id, const QString& text) {
    // False when the control is missing or is not a combo box.
    auto* combo = qobject_cast<QComboBox*>(Control(dialog, id));
    return combo && ChooseItem(*combo, text);
}

} // namespace RoadDialog
