#pragma once
#include "platform/Geometry.h"

class CFindInfo;
class CLogicProg;
class CNetwork;
class CReplaceInfo;
class CVisualEntity;
class QObject;

// What the find dialog's messages do in a ladder view: find next (1057), replace (1058), replace all (1059) and
// go to a network (1060) on the view's program unit. The ladder view derives from it and supplies the unit and
// its scrolling; the dialog delivers copies of the criteria to the view active when its button was pressed.
class LadderFindTarget {
public:
    // The margin kept around what is scrolled into sight.
    static constexpr int kScrollMargin = 30;

    virtual ~LadderFindTarget() = default;

    // The object whose lifetime bounds a message's delivery: a message to a view that has gone is dropped.
    virtual QObject* MessageContext() = 0;

    void OnFindNext(const CFindInfo& criteria);
    void OnReplace(const CReplaceInfo& criteria);
    void OnReplaceAll(const CReplaceInfo& criteria);
    void OnGotoNetwork(int number);

protected:
    virtual CLogicProg* GetFindUnit() = 0;
    // Scrolls the entity into sight with the margin on both axes.
    virtual void ScrollIntoSight(CVisualEntity& entity) = 0;
    // Lays the unit out through the network, so that its place is known.
    virtual void PlaceForGoTo(const CNetwork& network) = 0;
    // The visible part of the document.
    virtual CRect GetClipBox() const = 0;
    virtual void SetVerticalScroll(int position) = 0;
    virtual void Invalidate() = 0;

private:
    void ShowReplaceResult(bool replaced);
};
