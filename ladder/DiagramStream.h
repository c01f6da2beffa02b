#pragma once
#include <QByteArray>

class CLadderDiagram;
class CLadderNode;

// Ladder diagrams and single nodes as bytes of a memory archive bound to the installed project document, as
// the node clipboard and the editing steps keep them. Reads raise the archive's exceptions and the diagram's
// refusals on damaged bytes.
namespace DiagramStream {
QByteArray Store(CLadderDiagram& diagram);
// Reads the bytes into the diagram, replacing what it held; a failed read leaves it empty.
void Load(CLadderDiagram& diagram, const QByteArray& bytes);
// One node stream without class tag; the neighbour lists are not part of the node read.
QByteArray StoreNode(CLadderNode& node);
void LoadNode(CLadderNode& node, const QByteArray& bytes);
} // namespace DiagramStream
