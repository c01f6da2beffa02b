#pragma once
#include "ladder/DiagramStream.h"

#include <QByteArray>

#include <memory>

class CLadderDiagram;

// Test additions to the diagram streams of the editor (memory archives carrying the installed document).
namespace DiagramStream {
// Writes the diagram as Store does but without its graph check, for the streams of damaged graphs that the
// reader must refuse.
QByteArray StoreUnchecked(CLadderDiagram& diagram);
std::unique_ptr<CLadderDiagram> Loaded(const QByteArray& bytes);
} // namespace DiagramStream
