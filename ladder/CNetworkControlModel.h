#pragma once
#include "ladder/CVisualModel.h"

#include <QImage>
#include <mutex>

// The behaviour of a network's collapse and expand handle: a grey column with the collapsed or expanded mark at
// its top, whose top square toggles the network and whose rest selects the whole network.
class CNetworkControlModel : public CVisualModel {
public:
    static constexpr int kCollapsedIconId = 202;
    static constexpr int kExpandedIconId = 203;
    static constexpr int kWidth = 20;

    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    void Layout(CVisualEntity* entity, CDC* dc) const override;

private:
    // Loaded from the resource library on first use.
    const QImage& Icon(bool expanded) const;

    mutable std::once_flag m_iconsLoaded;
    mutable QImage m_collapsedIcon;
    mutable QImage m_expandedIcon;
};
