/*
 * Writes and reads ladder diagrams through memory archives bound to the installed project
 * document, so tests can build raw diagram byte streams and get freshly loaded diagrams back.
 */
#include "DiagramStreamUtil.h"

#include "ladder/CLadderDiagram.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

QByteArray DiagramStream::StoreUnchecked(CLadderDiagram& diagram) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    ar.SetDocument(GetProjectManager());
    // Nodes are numbered 0, 1, 2, ... in list order and the rails take their fixed indices before
    // anything is written, so the stored nodes and rails carry these numbers.
    quint32 index = 0;
    for (CLadderNode* node : diagram.GetNodes())
        node->SetSerialIndex(index++);
    diagram.GetLeftRail().SetSerialIndex(CLadderNode::kLeftRailIndex);
    diagram.GetRightRail().SetSerialIndex(CLadderNode::kRightRailIndex);
    diagram.GetNodes().Serialize(ar);
    diagram.GetLeftRail().Serialize(ar);
    diagram.GetRightRail().Serialize(ar);
    ar.Close();
    return file.data();
}

std::unique_ptr<CLadderDiagram> DiagramStream::Loaded(const QByteArray& bytes) {
    auto diagram = std::make_unique<CLadderDiagram>();
    Load(*diagram, bytes);
    return diagram;
}
