#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

class CInPlaceCombo;
class CLadderNode;
class CLogicProg;
class CLogicProgView;
class CVisualEntity;
class RoadApp;

// A program typed into the ladder window as a user types it: a click on a network's empty rung, then each
// instruction and Enter where the keyboard types (its first letter opens the element entry popup).
namespace LadderSteps {
// The ladder window in front, or null.
CLogicProgView* FrontView(RoadApp& app);
// Types the instructions ("LD X0", "OUT Y0") into the empty rung of network `number` (from 1): a click on the
// rung's slot (scrolled into sight when it is not), then per instruction its text and Enter where the keyboard
// types. Each instruction must be placed.
void TypeRung(CLogicProgView& view, int number, const QStringList& instructions);
// The networks of the unit in the rung text form ("LD(X0) OUT(Y0)"), an empty network as "".
QStringList Rungs(CLogicProg& unit);
// The first element of network `number` whose first operand has this text, or null.
CLadderNode* Element(CLogicProgView& view, int number, const QString& operand);
// Where the element is drawn in the view's viewport.
QRect ViewportRect(CLogicProgView& view, CLadderNode& element);
// The middle of a text of the unit (an operand, a title, a comment) in the view's viewport.
QPoint TextPoint(CLogicProgView& view, CVisualEntity& text);
// A click on the element's first operand, scrolled into sight when it is not, as the user starts to edit it: the
// operand editor that opened, or null.
CInPlaceCombo* EditOperand(CLogicProgView& view, CLadderNode& element);
} // namespace LadderSteps
