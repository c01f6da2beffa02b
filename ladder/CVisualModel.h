#pragma once
#include "ladder/EditCommand.h"

class CDC;
class CVisualEntity;
class QWidget;

// The behaviour half of the ladder objects: one shared, stateless object per entity class or node type that
// measures, lays out, draws, hit-tests and edits the entity each call names. Every operation ignores a null
// entity. Coordinates are logical, in the system of the entity's display rectangle.
class CVisualModel {
public:
    CVisualModel() = default;
    virtual ~CVisualModel() = default;
    CVisualModel(const CVisualModel&) = delete;
    CVisualModel& operator=(const CVisualModel&) = delete;

    virtual void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const;
    virtual void OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const;
    virtual void OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const;
    virtual void OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const;
    virtual void Draw(CVisualEntity* entity, CDC* dc) const;
    // Lays out the children and sets the entity's layout and display rectangles.
    virtual void Layout(CVisualEntity* entity, CDC* dc) const;
    // Computes the entity's own size.
    virtual void Measure(CVisualEntity* entity, CDC* dc) const;
    // The display rectangle is the layout rectangle times the scale, each edge truncated toward zero.
    virtual void UpdateDisplayRect(CVisualEntity* entity) const;
    // Right and bottom edges of the display rectangle are outside.
    virtual bool HitTest(CVisualEntity* entity, int x, int y) const;
    // Both hand the code to the active child's model; false without an active child.
    virtual bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const;
    virtual bool IsCommandEnabled(CVisualEntity* entity, int code) const;
};
