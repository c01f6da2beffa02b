#pragma once
#include <QString>
#include <functional>

class CLadderDiagram;
class CLogicProg;
class CNetwork;

// One edit of a network's ladder diagram as one undo step of its program unit: the network is snapshotted,
// the change applied, then recorded, or undone from the snapshot when it fails.
namespace NetworkEdit {

// The network and program unit the diagram lies in; null when it lies in none.
CNetwork* NetworkOf(const CLadderDiagram& diagram);
CLogicProg* UnitOf(const CLadderDiagram& diagram);

// Runs `apply` on the diagram of a network of a program unit. When it answers true and the diagram passes the
// checks the project's writer runs (CLadderDiagram::CheckStorable), a network change named by the string id is
// recorded (redo emptied, project modified) and the network needs layout. When it answers false, raises
// (CMyException, a damaged stream: the text is shown) or leaves a diagram the project could not store (message
// 961), the diagram is read back from the snapshot, byte for byte as before, and nothing is recorded. False then,
// and at once outside a unit.
bool Run(CLadderDiagram& diagram, int nameStringId, const std::function<bool()>& apply);
// The same, handing the text of a raised refusal to `refusal` instead of showing it.
bool Run(CLadderDiagram& diagram, int nameStringId, const std::function<bool()>& apply, QString& refusal);

} // namespace NetworkEdit
