#pragma once
#include <QByteArray>

#include <memory>

class CLadderDiagram;

// A diagram written into and read from memory archives (those of the clipboard and the undo snapshots).
namespace DiagramStream {
QByteArray Store(CLadderDiagram& diagram);
// Reads the bytes into the diagram; exceptions pass on.
void Load(CLadderDiagram& diagram, const QByteArray& bytes);
std::unique_ptr<CLadderDiagram> Loaded(const QByteArray& bytes);
} // namespace DiagramStream
