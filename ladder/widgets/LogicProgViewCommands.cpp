// The menu commands, their update handlers, undo and redo and the context menu of the ladder view.
#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/CNetworkModel.h"
#include "ladder/LadderHost.h"
#include "ladder/NodeForce.h"
#include "ladder/UnitStringIds.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgView.h"
#include "ladder/widgets/LadderViewStrings.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace {

// Passes a clipboard command to the focused editor as its own slot (copy, cut, paste) or, for clear, as the
// Delete key.
void ForwardToEditor(QWidget& editor, int code) {
    // Only copy, cut and paste have their own branch. Any other code, clear included, falls to the
    // default branch and sends a Delete key press. invokeMethod looks the slot up by name at run
    // time.
    switch (code) {
    case EditCommand::Copy:
        QMetaObject::invokeMethod(&editor, "copy");
        break;
    case EditCommand::Cut:
        QMetaObject::invokeMethod(&editor, "cut");
        break;
    case EditCommand::Paste:
        QMetaObject::invokeMethod(&editor, "paste");
        break;
    default: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&editor, &press);
        break;
    }
    }
}

// The network forms of the captions apply when networks are selected or one is selected as a whole.
bool NetworkSelected(CLogicProg& unit) {
    // A non-empty selection of whole networks counts first. Otherwise the active child must be a
    // network whose content is selected as a whole; a selected element inside a network gives
    // false.
    if (!unit.GetSelectedNetworks().isEmpty())
        return true;
    auto* network = dynamic_cast<CNetwork*>(unit.GetActiveChild());
    return network && CNetworkModel::IsWholeNetworkSelected(*network);
}

// An entry that FitEditMenu appends to the edit context menu: the string id of its caption and the
// command id stored as the action's data. A command of 0 stands for a separator.
struct InsertEntry {
    int textId;
    unsigned command;
};

// What menu 202 offers instead of the network entries when no network is selected.
constexpr InsertEntry kInsertEntries[] = {
    {LadderViewString::InsertNormallyOpen, 34001},    {LadderViewString::InsertNormallyClosed, 34002},
    {LadderViewString::InsertRisingEdge, 34004},      {LadderViewString::InsertFallingEdge, 34005},
    {LadderViewString::InsertOutput, 34003},          {0, 0},
    {LadderViewString::InsertParallelContact, 34515}, {LadderViewString::InsertParallelOutput, 32975},
};

} // namespace

// Returns the focused descendant of `view` that takes clipboard and select-all commands itself, or
// null when the focus is outside the view or on the view itself, where the ladder handles them.
QWidget* CLogicProgView::FocusedEditor(const QWidget* view) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == view || !view->isAncestorOf(focus))
        return nullptr;
    // An operand combo holds the focus for its edit, which has the text.
    auto* combo = qobject_cast<QComboBox*>(focus);
    return combo && combo->lineEdit() ? combo->lineEdit() : focus;
}

// Binds each command id of the view to its handler, and some of them to an update handler that
// enables the entry and may set its caption. Update handlers that find no unit leave the entry's
// state as it was.
void CLogicProgView::MapCommands() {
    MapClipboardCommand(kCopy, EditCommand::Copy, LadderViewString::CopyNetwork, LadderViewString::Copy);
    MapClipboardCommand(kCut, EditCommand::Cut, UnitStringId::CutNetworks, LadderViewString::Cut);
    MapClipboardCommand(kPaste, EditCommand::Paste, UnitStringId::PasteNetworks, LadderViewString::Paste);
    MapClipboardCommand(kDelete, EditCommand::Delete, UnitStringId::DeleteNetworks, LadderViewString::Delete);
    // The last argument chooses the redraw after the command: true invalidates the whole view,
    // false repaints only the viewport (see MapModelCommand).
    MapModelCommand(kReserved, EditCommand::Reserved1039, false);
    MapModelCommand(kDeleteNetwork, EditCommand::DeleteNetworks, true);
    MapModelCommand(kInsertNetwork, EditCommand::InsertNetworkBefore, true);
    MapModelCommand(kParallelContact, EditCommand::InsertParallelContact, false);
    MapModelCommand(kParallelOutput, EditCommand::InsertParallelOutput, false);

    MapCommand(kUndo, [this] { Undo(); });
    MapCommand(kRedo, [this] { Redo(); });
    // The entry is enabled only while the unit's command manager holds at least one undo step;
    // redo below follows the same rule with its redo count.
    MapUpdate(kUndo, [this](CCmdUI& ui) {
        if (CLogicProg* unit = GetUnit())
            ui.Enable(unit->GetCommandManager().GetUndoCount() > 0);
    });
    MapUpdate(kRedo, [this](CCmdUI& ui) {
        if (CLogicProg* unit = GetUnit())
            ui.Enable(unit->GetCommandManager().GetRedoCount() > 0);
    });
    MapCommand(kAddNetwork, [this] { OnAddNetwork(); });
    MapUpdate(kAddNetwork, [this](CCmdUI& ui) {
        if (GetUnit())
            ui.Enable(true);
    });
    // Each id in the range inserts the element at its offset from the first id. For example,
    // kInsertElementFirst + 2 posts index 2.
    MapCommandRange(kInsertElementFirst, kInsertElementLast,
                    [this](unsigned id) { PostInsertLadderNode(int(id - kInsertElementFirst)); });
    MapUpdateRange(kInsertElementFirst, kInsertElementLast, [this](CCmdUI& ui) {
        if (GetUnit())
            ui.Enable(IsEnabled(EditCommand::InsertNode));
    });
    MapDisplayFlag(kShowProgramTitle, CProgEditorOption::ShowProgramTitles);
    MapDisplayFlag(kShowNetworkTitles, CProgEditorOption::ShowNetworkTitles);
    MapDisplayFlag(kShowNetworkComments, CProgEditorOption::ShowNetworkComments);
    // With an operand or text editor focused, select-all selects that editor's text instead of the
    // ladder's elements.
    MapCommand(kSelectAll, [this] {
        if (QWidget* editor = FocusedEditor(this))
            QMetaObject::invokeMethod(editor, "selectAll");
        else
            SelectAll();
    });
    MapFindCommands();
    MapForce(kForceOn, true);
    MapForce(kForceOff, false);
}

// A focused editor takes the command as its own copy, cut, paste or clear, and the ladder is left
// untouched. Otherwise the unit runs `code` and the view is invalidated. The update handler
// switches the caption between the network form and the element form.
void CLogicProgView::MapClipboardCommand(unsigned id, int code, int networkTextId, int elementTextId) {
    MapCommand(id, [this, code] {
        if (QWidget* editor = FocusedEditor(this)) {
            ForwardToEditor(*editor, code);
            return;
        }
        RunCommand(code);
        Invalidate();
    });
    MapUpdate(id, [this, code, networkTextId, elementTextId](CCmdUI& ui) {
        // While an editor is focused, the entry is enabled and shows the element caption; the
        // unit's IsEnabled is not consulted.
        if (FocusedEditor(this)) {
            ui.Enable(true);
            ui.SetText(m_resources.LoadString(elementTextId));
            return;
        }
        CLogicProg* unit = GetUnit();
        // Without a unit only the caption is set, and the enabled state is left as it was.
        if (!unit) {
            ui.SetText(m_resources.LoadString(elementTextId));
            return;
        }
        ui.Enable(IsEnabled(code));
        // Example: with two networks selected, Cut shows the text of UnitStringId::CutNetworks.
        // With one contact selected inside a network, it shows the text of LadderViewString::Cut.
        ui.SetText(m_resources.LoadString(NetworkSelected(*unit) ? networkTextId : elementTextId));
    });
}

// Maps a command that the unit runs by its code. The handler does nothing without a unit, and the
// update enables the entry by IsEnabled(code).
void CLogicProgView::MapModelCommand(unsigned id, int code, bool networkCommand) {
    MapCommand(id, [this, code, networkCommand] {
        if (!GetUnit())
            return;
        RunCommand(code);
        // A network inserted or deleted is laid out or taken out alone; the others move by its height.
        if (networkCommand)
            Invalidate();
        else
            viewport()->repaint();
    });
    MapUpdate(id, [this, code](CCmdUI& ui) {
        if (GetUnit())
            ui.Enable(IsEnabled(code));
    });
}

// Flips one bit of the display flags in the project's editor options. For example, XOR with
// ShowNetworkTitles hides shown titles and shows hidden ones. Without a project manager nothing
// changes.
void CLogicProgView::MapDisplayFlag(unsigned id, int flag) {
    MapCommand(id, [this, flag] {
        CProjectManager* document = GetProjectManager();
        if (!document)
            return;
        document->GetSoftwareConfig().EditorOption().displayFlags ^= flag;
        if (flag == CProgEditorOption::ShowNetworkComments)
            setFocus();
        Invalidate();
    });
}

// Forcing on and off go through a NodeForce built on the unit at each call. The same object
// decides whether the entry is enabled.
void CLogicProgView::MapForce(unsigned id, bool on) {
    MapCommand(id, [this, on] {
        if (CLogicProg* unit = GetUnit())
            NodeForce(*unit).Force(on);
    });
    MapUpdate(id, [this, on](CCmdUI& ui) {
        CLogicProg* unit = GetUnit();
        if (!unit)
            return;
        const NodeForce force(*unit);
        ui.Enable(force.IsEnabled(on));
    });
}

// AddNetwork appends at the tail, so the unit's last network is the new one and the list is not
// empty here. The view lays out up to it, scrolls to the left edge of the display rect and to 50
// past the unit's height, then repaints at once.
void CLogicProgView::OnAddNetwork() {
    CLogicProg* unit = GetUnit();
    if (!unit)
        return;
    RunCommand(EditCommand::AddNetwork);
    // Laid out through the new network, the unit's size is known: the view goes there and paints at once.
    LayOutThrough(*unit->GetNetworks().GetTail());
    horizontalScrollBar()->setValue(unit->GetDisplayRect().left);
    m_vertical.SetPosition(CLogicProgModel::UnitHeight(*unit) + 50);
    viewport()->repaint();
    Invalidate();
}

void CLogicProgView::GetUndoNames(QStringList& names) const {
    if (CLogicProg* unit = GetUnit())
        unit->GetCommandManager().GetUndoNames(names);
}

void CLogicProgView::GetRedoNames(QStringList& names) const {
    if (CLogicProg* unit = GetUnit())
        unit->GetCommandManager().GetRedoNames(names);
}

// Any button other than undo or redo returns false. Otherwise Undo or Redo runs `steps` times, so
// steps 3 undoes three times. A step that changes nothing does not stop the loop, and zero or
// negative steps do nothing but still return true.
bool CLogicProgView::UndoRedoSteps(unsigned buttonId, int steps) {
    if (buttonId != kUndo && buttonId != kRedo)
        return false;
    for (int i = 0; i < steps; ++i) {
        if (buttonId == kUndo)
            Undo();
        else
            Redo();
    }
    return true;
}

// The view is invalidated only when the unit reports that a step was undone.
void CLogicProgView::Undo() {
    CLogicProg* unit = GetUnit();
    if (unit && unit->Undo())
        Invalidate();
}

void CLogicProgView::Redo() {
    CLogicProg* unit = GetUnit();
    if (unit && unit->Redo())
        Invalidate();
}

// Picks the monitor menu while the host is monitoring, otherwise the edit menu. Only the edit menu
// is trimmed. Returns null without a unit, or when the resource is missing or has no entries; the
// caller owns the menu.
std::unique_ptr<QMenu> CLogicProgView::BuildContextMenu() {
    CLogicProg* unit = GetUnit();
    const LadderHost* host = GetLadderHost();
    const bool monitoring = host && host->IsMonitoring();
    const std::optional<MenuResource> resource = m_resources.Menu(monitoring ? kMonitorMenuId : kEditMenuId);
    if (!unit || !resource || resource->Entries().empty())
        return nullptr;
    std::unique_ptr<QMenu> menu(MenuResource::BuildMenu(resource->Entries().front(), nullptr));
    if (!monitoring)
        FitEditMenu(*menu);
    BindMenuActions(*menu);
    return menu;
}

// With networks selected, only the Delete entry is removed. Otherwise the three network entries
// are removed and the element insert entries are appended. Precondition: the view has a unit,
// which BuildContextMenu checked before calling.
void CLogicProgView::FitEditMenu(QMenu& menu) {
    const bool networks = NetworkSelected(*GetUnit());
    // menu.actions() returns a copy of the list, so removing and deleting actions inside the loop
    // does not disturb the iteration.
    for (QAction* action : menu.actions()) {
        const unsigned id = action->data().toUInt();
        const bool networkEntry = id == kInsertNetwork || id == kAddNetwork || id == kDeleteNetwork;
        if (networks ? id == kDelete : networkEntry) {
            menu.removeAction(action);
            delete action;
        }
    }
    if (networks)
        return;
    // Entries are appended in table order; the zero entry adds the separator between the two
    // groups.
    for (const InsertEntry& entry : kInsertEntries) {
        if (entry.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(m_resources.LoadString(entry.textId));
        action->setData(entry.command);
    }
}

// Each action gets its enabled state and caption from the command's update handler now. The state
// is asked again when the action fires, and the command runs only if it is still enabled then.
void CLogicProgView::BindMenuActions(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const unsigned id = action->data().toUInt();
        // Actions carrying no command id, such as separators, read as 0 and get nothing.
        if (id == 0)
            continue;
        CCmdUI state(id);
        OnCmdMsg(id, CmdMsg::Update, &state);
        state.ApplyTo(*action);
        connect(action, &QAction::triggered, this, [this, id] {
            CCmdUI current(id);
            OnCmdMsg(id, CmdMsg::Update, &current);
            if (current.IsEnabled())
                OnCmdMsg(id, CmdMsg::Command, nullptr);
        });
    }
}
