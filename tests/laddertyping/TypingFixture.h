#pragma once
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/ladder/dialogs/EntryProject.h"
#include "tests/support/ScriptedPrompts.h"

#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class CInPlaceCombo;
class CLadderNode;

// An active window holding a tree beside a ladder view of 900 x 600 over a unit of the shipped model QX3-16MR with
// one network "LD(X1) OUT(Y0)" titled "N1"; the view has the keyboard focus. The code layer imports typed
// instructions, with Pelmira's texts and scripted prompts. Display flags start clear.
class TypingFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the unit's networks by one network "N1" holding the rung (RungBuilder's form), history empty.
    void Load(const QString& rung);
    CLadderDiagram& Diagram();
    // The rung in the text form of the branch tree.
    QString Rung();
    QByteArray Stream();
    QStringList UndoNames();
    // The element whose first operand has the text, or null.
    CLadderNode* Element(const QString& operand);
    // The junction in front of the element (behind it).
    CLadderNode* JunctionBefore(const QString& operand);
    CLadderNode* JunctionAfter(const QString& operand);
    CLadderNode* ActiveNode();

    QPoint ToViewport(const CPoint& point) const;
    // Where the entity takes a click, laid out now: an element below its operands, anything else in its middle.
    QPoint PressPoint(CVisualEntity& entity);
    void Click(CVisualEntity& entity);
    void DoubleClick(CVisualEntity& entity);
    // The visible operand combo of the view, or null.
    CInPlaceCombo* OpenCombo() const;
    // Runs the command when its update handler enables it.
    bool Execute(unsigned id);

    EntryProject project;
    ResourceLibrary resources;
    ScriptedPrompts prompts;
    CLogicProg unit;
    std::unique_ptr<CLogicProgDoc> document;
    std::unique_ptr<QWidget> window;
    // Another widget of the window that takes the focus from a click, as the project tree does.
    QTreeWidget* tree = nullptr;
    std::unique_ptr<CLogicProgView> view;
};
