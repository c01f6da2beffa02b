#pragma once
#include "ladder/CVisualEntity.h"

// The collapse and expand handle at a network's left edge. Never stored: every network is expanded after a
// read.
class CNetworkControl : public CVisualEntity {
public:
    // The project's CNetworkControlModel, or null without a ladder host.
    const CVisualModel* GetModel() const override;
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

private:
    bool m_expanded = true;
};
