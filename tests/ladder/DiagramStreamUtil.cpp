#include "DiagramStreamUtil.h"

#include "ladder/CLadderDiagram.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

QByteArray DiagramStream::Store(CLadderDiagram& diagram) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    diagram.Serialize(ar);
    ar.Close();
    return file.data();
}

void DiagramStream::Load(CLadderDiagram& diagram, const QByteArray& bytes) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    diagram.Serialize(ar);
}

std::unique_ptr<CLadderDiagram> DiagramStream::Loaded(const QByteArray& bytes) {
    auto diagram = std::make_unique<CLadderDiagram>();
    Load(*diagram, bytes);
    return diagram;
}
