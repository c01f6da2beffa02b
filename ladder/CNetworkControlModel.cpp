/*
 * Gives a network's collapse and expand handle its fixed size, paint and click behaviour.
 * CNetworkModel::Layout places the handle and then stretches its bottom, so only the top-left and
 * the width set here survive. A click in the handle's top square flips the expanded state and asks
 * the parent network for a new layout. A click anywhere else on the handle makes it the network's
 * active child, which CNetworkModel reads as the whole network being selected.
 */
#include "ladder/CNetworkControlModel.h"

#include "ladder/CNetworkControl.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceImages.h"

#include <QPainter>

namespace {

constexpr COLORREF kControlColor = 0xC8C8C8;
constexpr int kHeight = 100;

} // namespace

void CNetworkControlModel::OnLButtonDown(CVisualEntity* entity, QWidget*, unsigned, int x, int y) const {
    auto* control = dynamic_cast<CNetworkControl*>(entity);
    if (!control)
        return;
    const CRect& display = control->GetDisplayRect();
    CVisualEntity* network = control->GetParent();
    // The toggle area is a square at the top whose side equals the display width: with a display
    // 20 wide at top 0, clicks at y 0 to 19 toggle and lower ones select.
    if (CRect(display.left, display.top, display.right, display.top + display.Width()).PtInRect(CPoint(x, y))) {
        control->SetExpanded(!control->IsExpanded());
        // Only this network's height changes: the unit lays it out again and moves the others.
        if (network)
            network->SetNeedsLayout(true);
        return;
    }
    // Below the square: the handle becomes the network's active child, which is what
    // CNetworkModel::IsWholeNetworkSelected checks for.
    if (network) {
        network->SetActiveChild(control);
        control->Select();
    }
}

void CNetworkControlModel::Draw(CVisualEntity* entity, CDC* dc) const {
    auto* control = dynamic_cast<CNetworkControl*>(entity);
    if (!control || !dc)
        return;
    const CRect& display = control->GetDisplayRect();
    dc->FillSolidRect(display, kControlColor);
    dc->SetBkMode(BkMode::Transparent);
    const QImage& icon = Icon(control->IsExpanded());
    // The icon is drawn only when the context has a painter and the resource loaded; otherwise
    // just the grey fill shows.
    if (QPainter* painter = dc->GetPainter(); painter && !icon.isNull())
        painter->drawImage(display.left, display.top, icon);
}

void CNetworkControlModel::Layout(CVisualEntity* entity, CDC*) const {
    if (!entity)
        return;
    CRect rect = entity->GetLayoutRect();
    // The height set here is provisional: the network's layout later sets the bottom to the
    // title's or diagram's bottom.
    rect.right = rect.left + kWidth;
    rect.bottom = rect.top + kHeight;
    entity->SetLayoutRect(rect);
    UpdateDisplayRect(entity);
    entity->SetNeedsLayout(false);
}

const QImage& CNetworkControlModel::Icon(bool expanded) const {
    // std::call_once loads both icons on the first call, even with concurrent callers. The members
    // are mutable because Icon is const.
    std::call_once(m_iconsLoaded, [this] {
        m_collapsedIcon = ResourceImages::LoadIcon(kCollapsedIconId);
        m_expandedIcon = ResourceImages::LoadIcon(kExpandedIconId);
    });
    return expanded ? m_expandedIcon : m_collapsedIcon;
}
