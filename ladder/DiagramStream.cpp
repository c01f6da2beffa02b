/*
 * Turns diagrams and single nodes into memory-archive bytes and back through one pair of
 * templates. Each template binds the archive to the installed project document and then calls the
 * object's own Serialize, which both writes and reads.
 */
#include "ladder/DiagramStream.h"

#include "ladder/CLadderDiagram.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace DiagramStream {
namespace {

template <class Object> QByteArray StoreObject(Object& object) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    ar.SetDocument(GetProjectManager());
    object.Serialize(ar);
    // Close ends the store before the memory file's bytes are taken out.
    ar.Close();
    return file.data();
}

template <class Object> void LoadObject(Object& object, const QByteArray& bytes) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    ar.SetDocument(GetProjectManager());
    object.Serialize(ar);
}

} // namespace

QByteArray Store(CLadderDiagram& diagram) {
    return StoreObject(diagram);
}

void Load(CLadderDiagram& diagram, const QByteArray& bytes) {
    LoadObject(diagram, bytes);
}

QByteArray StoreNode(CLadderNode& node) {
    return StoreObject(node);
}

void LoadNode(CLadderNode& node, const QByteArray& bytes) {
    LoadObject(node, bytes);
}

} // namespace DiagramStream
