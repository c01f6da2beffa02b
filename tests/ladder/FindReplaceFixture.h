#pragma once
#include "CatalogLadderProject.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderFindTarget.h"

#include <QObject>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

// A ladder view as the find messages see it: the unit, the scroll position and what was scrolled into sight.
class FakeFindView : public LadderFindTarget {
public:
    QObject* MessageContext() override { return &context; }
    CLogicProg* GetFindUnit() override { return unit; }
    void ScrollIntoSight(CVisualEntity& entity) override { scrolledTo.push_back(&entity); }
    // The rectangles the tests give the networks stand for their layout.
    void PlaceForGoTo(const CNetwork&) override {}
    CRect GetClipBox() const override { return clip; }
    void SetVerticalScroll(int position) override { verticalScroll = position; }
    void Invalidate() override { ++invalidated; }

    QObject context;
    CLogicProg* unit = nullptr;
    CRect clip;
    int verticalScroll = -1;
    int invalidated = 0;
    std::vector<CVisualEntity*> scrolledTo;
};

// A unit of the shipped model for finding and replacing: networks built from rung texts, the symbol "Start" of
// M0 and the texts of the undo step and the end-of-program question.
class FindReplaceFixture {
public:
    FindReplaceFixture();
    ~FindReplaceFixture();

    std::unique_ptr<CLogicProg> MakeUnit(std::initializer_list<const char*> rungs);
    // Where the unit's selection is: "<network>/<first operand of the node>/<selected operand index>", with "-"
    // for a node without a selected operand; empty without a selected node.
    static QString Selection(CLogicProg& unit);

    CatalogLadderProject project;
};
