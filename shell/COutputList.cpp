/*
 * Shows output lines through a delegate that paints every line at one shared text width, the
 * horizontal extent. Each added line is measured to track the widest line since the last clear.
 * The context menu is built from a menu resource, and its actions are bound to a router whose
 * target is this list. A double click passes the current row and a row-to-text reader to
 * OutputLineJump, together with the open project's user code and the jump targets.
 */
#include "shell/COutputList.h"

#include "codegen/CodeProjectExtension.h"
#include "platform/PromptPort.h"
#include "platform/TextMeasurer.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "shell/OutputLineDelegate.h"
#include "shell/OutputLineJump.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>

namespace {

// The user C files and user instructions of the open project; null without a project document.
UserCode* ProjectUserCode() {
    CProjectManager* project = GetProjectManager();
    // Null when there is no project manager or its extension is not a CodeProjectExtension.
    auto* extension = project != nullptr ? dynamic_cast<CodeProjectExtension*>(project->GetExtension()) : nullptr;
    return extension != nullptr ? &extension->GetUserCode() : nullptr;
}

} // namespace

COutputList::COutputList(const ResourceLibrary& resources, std::unique_ptr<TextMeasurer> measurer, QWidget* parent)
    : QListWidget(parent), m_resources(resources), m_measurer(std::move(measurer)),
      m_delegate(new OutputLineDelegate(this)) {
    setItemDelegate(m_delegate);
    // Every line has the extent's width, so the list never measures its lines itself.
    setUniformItemSizes(true);
    // Lays the lines out a batch at a time, so that a long list does not slow down each added line.
    setLayoutMode(Batched);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(SingleSelection);
    // While the caret stands on the newest line, the batches laid out later keep it in sight.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // Only follows the growing range when the caret is on the last line, so a user who moved
        // the caret up is not pulled back down.
        if (currentRow() == count() - 1)
            verticalScrollBar()->setValue(maximum);
    });
    // Makes the list the target of the commands bound through the router.
    m_router.SetFrame(this);
    MapCommand(kCopyCommand, [] { PromptPort::MessageBox(QStringLiteral("Copy output")); });
    MapCommand(kClearCommand, [this] { DeleteAllLines(); });
    MapCommand(kHideBarCommand, [this] { HideOwningBar(); });
}

COutputList::~COutputList() = default;

void COutputList::AddLine(const QString& text) {
    addItem(text);
    // The widest width only grows: after lines of 120 and 80 pixels it is 120, and taking the
    // 120-pixel line still leaves 120. Only DeleteAllLines resets it.
    m_widestLine = std::max(m_widestLine, m_measurer->TextSize(font(), text).cx);
    setCurrentRow(count() - 1);
    scrollToBottom();
}

QString COutputList::TakeLine(int row) {
    // takeItem hands over ownership, so the item is deleted here after its text is read; an
    // invalid row yields an empty string.
    const std::unique_ptr<QListWidgetItem> line(takeItem(row));
    return line ? line->text() : QString();
}

void COutputList::DeleteAllLines() {
    clear();
    m_widestLine = 0;
}

void COutputList::SetHorizontalExtent(int width) {
    // An unchanged width skips the relayout; with uniform item sizes the cached size only changes
    // after doItemsLayout.
    if (width == m_delegate->GetTextWidth())
        return;
    m_delegate->SetTextWidth(width);
    doItemsLayout();
}

int COutputList::GetHorizontalExtent() const {
    return m_delegate->GetTextWidth();
}

void COutputList::SetJumpTargets(CodeEditorOpener* editors, LocateRecordSource* locations) {
    m_editors = editors;
    m_locations = locations;
}

std::unique_ptr<QMenu> COutputList::BuildContextMenu() {
    const std::optional<MenuResource> resource = m_resources.Menu(kContextMenuId);
    // Without the menu or its entries nothing is shown, but focus still returns to the list.
    if (!resource || resource->Entries().empty())
        return nullptr;
    std::unique_ptr<QMenu> menu(MenuResource::BuildMenu(resource->Entries().front(), nullptr));
    for (QAction* action : menu->actions()) {
        // Actions whose data is 0 carry no command and stay unbound; the others take their state
        // from the router at once.
        if (const unsigned id = action->data().toUInt(); id != 0) {
            m_router.Bind(*action, id);
            m_router.Refresh(*action);
        }
    }
    return menu;
}

void COutputList::contextMenuEvent(QContextMenuEvent* event) {
    if (const std::unique_ptr<QMenu> menu = BuildContextMenu())
        menu->exec(event->globalPos());
    setFocus(Qt::PopupFocusReason);
}

void COutputList::mouseDoubleClickEvent(QMouseEvent* event) {
    viewport()->update();
    // The base handler runs first, so currentRow is the clicked line when the jump reads it.
    QListWidget::mouseDoubleClickEvent(event);
    OutputLineJump(ProjectUserCode(), m_editors, m_locations)
        .Run([this](int row) { return item(row)->text(); }, currentRow());
}

void COutputList::HideOwningBar() {
    // Hides the nearest enclosing dock widget; if none encloses the list, nothing happens. Focus
    // moves to the frame only when the dock's direct parent is a main window.
    for (QWidget* owner = parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
        if (auto* bar = qobject_cast<QDockWidget*>(owner)) {
            bar->hide();
            if (auto* frame = qobject_cast<QMainWindow*>(bar->parentWidget()))
                frame->setFocus();
            return;
        }
    }
}
