#pragma once
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/ladder/CatalogLadderProject.h"
#include "tests/support/ScriptedPrompts.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A ladder window of 1000 x 700 on a unit of the shipped model, with the texts and icons of the built resource
// library (Pelmira, or Dovatel for the English forms) and scripted prompts. Display flags start clear.
class LadderViewFixture : public testing::Test {
protected:
    void SetUp() override { Open(QStringLiteral("Pelmira"), 5); }
    void TearDown() override;

    // Replaces the window by one over a unit of `networks` networks, each "LD(M<i>) OUT(Y<i>)" or the rung text
    // `rung` gives for i, titled "N<i>" and then given to `finish` when there is one; the window is painted once
    // with the display flags given.
    void Open(const QString& library, int networks, const std::function<QString(int)>& rung = {},
              const std::function<void(CNetwork&, int)>& finish = {}, int displayFlags = 0);
    // Runs the command through the view's handlers when its update handler enables it; false otherwise.
    bool Execute(unsigned id);
    CCmdUI State(unsigned id);
    void SetDisplayFlags(int flags);
    QStringList Titles() const;
    // The viewport point of a document point.
    QPoint ToViewport(const CPoint& point) const;
    // A press, moves and a release of the left button between the document points.
    void DragMouse(const CPoint& from, const CPoint& to);
    void Click(const CPoint& point);
    // The slider of the vertical scroll bar pressed, dragged past the bar's end and released.
    void DragSliderToTheEnd();
    void Paint() { view->PaintNow(); }

    CatalogLadderProject project;
    ResourceLibrary resources;
    ScriptedPrompts prompts;
    CLogicProg unit;
    std::unique_ptr<CLogicProgDoc> document;
    std::unique_ptr<CLogicProgView> view;
};
