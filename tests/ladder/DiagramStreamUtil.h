#pragma once
#include <QByteArray>

#include <memory>

class CLadderDiagram;

// A diagram written into and read from memory archives (those of the clipboard and the undo snapshots), which
// carry the installed project document as the editor's do.
namespace DiagramStream {
QByteArray Store(CLadderDiagram& diagram);
// Writes the diagram as Store does but without its graph check, for the streams of damaged graphs that the
// reader must refuse.
QByteArray StoreUnchecked(CLadderDiagram& diagram);
// Reads the bytes into the diagram; exceptions pass on.
void Load(CLadderDiagram& diagram, const QByteArray& bytes);
std::unique_ptr<CLadderDiagram> Loaded(const QByteArray& bytes);
} // namespace DiagramStream
