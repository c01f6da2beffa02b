/*
 * The line edit inside the operand combo. It feeds every event to an info tip that holds the
 * operand's range hint. It commits through the combo when the focus leaves. It builds its context
 * menu from menu resource 208, binding entries by their command id to the line edit's slots.
 */
#include "ladder/dialogs/CComboEdit.h"

#include "ladder/dialogs/CInPlaceCombo.h"
#include "platform/widgets/CXInfoTip.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>

namespace {

constexpr int kTipShowDelay = 200;
constexpr int kContextMenu = 208;
constexpr unsigned kCut = 57635;
constexpr unsigned kCopy = 57634;
constexpr unsigned kPaste = 57637;
constexpr unsigned kDelete = 32851;

} // namespace

// The tip is created with this edit as its parent and shows the range hint for this widget.
CComboEdit::CComboEdit(CInPlaceCombo& combo, const QString& rangeHint) : m_combo(combo), m_tip(new CXInfoTip) {
    m_tip->Create(this);
    m_tip->SetShowDelay(kTipShowDelay);
    m_tip->AddTool(this, rangeHint);
}

void CComboEdit::focusOutEvent(QFocusEvent* event) {
    // The base handling runs before the commit, so the edit has already lost its focus state.
    QLineEdit::focusOutEvent(event);
    // The combo's own list and context menu take the focus for a while only.
    if (event->reason() != Qt::PopupFocusReason)
        m_combo.Commit();
}

bool CComboEdit::event(QEvent* event) {
    // Each event reaches the tip first so it can follow the mouse, then is handled as usual.
    m_tip->RelayEvent(event);
    return QLineEdit::event(event);
}

// Only the resource's first entry becomes the menu. A missing or empty resource yields null.
std::unique_ptr<QMenu> CComboEdit::BuildContextMenu() {
    const std::optional<MenuResource> resource = m_combo.Resources().Menu(kContextMenu);
    if (!resource || resource->Entries().empty())
        return nullptr;
    std::unique_ptr<QMenu> menu(MenuResource::BuildMenu(resource->Entries().front(), nullptr));
    for (QAction* action : menu->actions()) {
        // An action's data holds its command id; actions matching none of the four ids stay
        // unbound.
        switch (action->data().toUInt()) {
        case kCut:
            connect(action, &QAction::triggered, this, &QLineEdit::cut);
            break;
        case kCopy:
            connect(action, &QAction::triggered, this, &QLineEdit::copy);
            break;
        case kPaste:
            connect(action, &QAction::triggered, this, &QLineEdit::paste);
            break;
        case kDelete:
            connect(action, &QAction::triggered, this, &QLineEdit::del);
            break;
        default:
            break;
        }
    }
    return menu;
}

void CComboEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu exists only while exec runs and is destroyed as soon as it returns.
    if (std::unique_ptr<QMenu> menu = BuildContextMenu())
        menu->exec(event->globalPos());
}
