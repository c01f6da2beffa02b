#pragma once
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <memory>

class CVisualModel;

// The data half of every ladder object (unit, network, diagram, node, text box, primitive): its geometry,
// selection, parent and active child. Behaviour lives in the shared model that GetModel answers. Its own
// stream is empty; subclasses store their fields.
class CVisualEntity : public CObject {
    DECLARE_SERIAL_CLASS(CVisualEntity)

public:
    enum SelectState { NotSelected = 0, Selected = 1, MultiSelected = 2 };

    CVisualEntity() = default;
    ~CVisualEntity() override = default;
    CVisualEntity(const CVisualEntity&) = delete;
    CVisualEntity& operator=(const CVisualEntity&) = delete;

    // The model of this entity's class from the installed project, or null.
    virtual const CVisualModel* GetModel() const { return nullptr; }
    // Containers pass the factors on to their children instead of keeping them.
    virtual void SetScale(double x, double y);
    virtual void Select() { m_selectState = Selected; }
    // Deselects the whole active chain below this entity and clears it.
    virtual void Deselect();
    // Rubber-band selection; containers override it.
    virtual bool SelectInRect(CRect rect);

    // Deselects the previous active child when it is replaced; does not select the new one.
    void SetActiveChild(CVisualEntity* child);
    CVisualEntity* GetActiveChild() const { return m_activeChild; }
    CVisualEntity* GetDeepestActiveChild();

    // Turns a point relative to this entity's parent into document coordinates at scale 1.
    void ToDocumentPoint(CPoint& point) const;
    // The display rectangle in document coordinates; always true.
    bool GetAbsoluteDisplayRect(CRect& rect) const;

    // An entity never laid out has empty rectangles and scale 1.
    const CRect& GetLayoutRect() const { return PlacedValue(&Placement::layoutRect, kNoRect); }
    void SetLayoutRect(const CRect& rect);
    const CRect& GetDisplayRect() const { return PlacedValue(&Placement::displayRect, kNoRect); }
    void SetDisplayRect(const CRect& rect);
    double GetXScale() const { return PlacedValue(&Placement::xScale, 1.0); }
    double GetYScale() const { return PlacedValue(&Placement::yScale, 1.0); }
    int GetSelectState() const { return m_selectState; }
    void SetSelectState(int state) { m_selectState = quint8(state); }
    CVisualEntity* GetParent() const { return m_parent; }
    void SetParent(CVisualEntity* parent) { m_parent = parent; }
    bool NeedsLayout() const { return m_needsLayout; }
    // Networks also tell their unit, so that its layout revisits them alone.
    virtual void SetNeedsLayout(bool needsLayout) { m_needsLayout = needsLayout; }
    // Frees what layout made for the entity and the parts it holds; the next layout makes it again. A placement
    // holding what layout does not set (see HoldsSettings) stays.
    virtual void ReleaseLayout();

protected:
    // Where layout put the entity and the factors it is shown at. It is made by the first rectangle or scale
    // other than the defaults, so the entities of networks never laid out (most of a large project) hold none.
    // Entities with layout data of their own extend it (see NewPlacement).
    struct Placement {
        virtual ~Placement() = default;
        CRect layoutRect;  // relative to the parent's layout origin, at scale 1
        CRect displayRect; // the layout rectangle scaled
        double xScale = 1.0;
        double yScale = 1.0;
    };
    // The block of this entity's class holding its defaults.
    virtual std::unique_ptr<Placement> NewPlacement() const { return std::make_unique<Placement>(); }
    // The values an entity without a placement of its own shows, shared by all entities of a kind; null for most.
    virtual const Placement* DefaultPlacement() const { return nullptr; }
    // Null until the entity is first laid out or a value other than its default is set.
    Placement* GetPlacement() const { return m_placement.get(); }
    // Whether the placement holds a value that layout does not set: here a scale other than 1.
    virtual bool HoldsSettings() const;
    Placement& MadePlacement();
    // A field of the placement of class P, or of the default placement: `fallback` while there is neither.
    template <class P, class T> const T& PlacedValue(T P::*field, const T& fallback) const {
        const Placement* placement = m_placement ? m_placement.get() : DefaultPlacement();
        return placement ? static_cast<const P&>(*placement).*field : fallback;
    }
    // Sets the field, making the placement only for a value other than the one shown now.
    template <class P, class T> void SetPlacedValue(T P::*field, T value, const T& fallback) {
        if (m_placement || value != PlacedValue(field, fallback))
            static_cast<P&>(MadePlacement()).*field = std::move(value);
    }

private:
    static constexpr CRect kNoRect{};

    std::unique_ptr<Placement> m_placement;
    CVisualEntity* m_activeChild = nullptr; // not owned
    CVisualEntity* m_parent = nullptr;      // not owned
    // One byte for both, so that a subclass's first small fields fill the rest of this class's last word.
    quint8 m_selectState : 2 = NotSelected;
    bool m_needsLayout : 1 = true;
};
