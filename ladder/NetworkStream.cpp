/*
 * Turns networks into bytes and back through a memory archive bound to the project manager's
 * document, both for single networks and for object lists. Writers fill a CMemFile through Store
 * and take its bytes after closing the archive, while readers wrap the given bytes. The operand
 * visitors read the bytes, let the visit edit the operand texts and write the bytes anew only when
 * a visit reports a change.
 */
#include "ladder/NetworkStream.h"

#include "ladder/CNetwork.h"
#include "platform/MemFile.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace NetworkStream {
namespace {

// The networks edited, copied and pasted are the installed document's: their user instructions are named by
// its node types.
void BindToEditedDocument(CArchive& ar) {
    ar.SetDocument(GetProjectManager());
}

template <class Write> QByteArray Store(Write write) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    BindToEditedDocument(ar);
    write(ar);
    ar.Close();
    return file.data();
}

} // namespace

QByteArray WriteNetwork(CNetwork& network) {
    return Store([&](CArchive& ar) { network.Serialize(ar); });
}

std::unique_ptr<CNetwork> ReadNetwork(const QByteArray& bytes) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    BindToEditedDocument(ar);
    // The network is read into a fresh object with no class tag in front, matching what
    // WriteNetwork stores.
    auto network = std::make_unique<CNetwork>();
    network->Serialize(ar);
    return network;
}

QByteArray WriteNetworkList(const QList<CNetwork*>& networks) {
    return Store([&](CArchive& ar) {
        // The count goes first, then each network as an object, which is the form ReadNetworkList
        // loads as a CObjectList.
        ar.WriteCount(quint32(networks.size()));
        for (CNetwork* network : networks)
            ar.WriteObject(network);
    });
}

CObjectList<CNetwork> ReadNetworkList(const QByteArray& bytes) {
    CObjectList<CNetwork> networks;
    ReadNetworkList(bytes, networks);
    return networks;
}

void ReadNetworkList(const QByteArray& bytes, CObjectList<CNetwork>& networks) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    BindToEditedDocument(ar);
    networks.Serialize(ar);
}

void VisitOperandTexts(QByteArray& networkBytes, const OperandTextVisit& visit) {
    if (networkBytes.isEmpty())
        return;
    const std::unique_ptr<CNetwork> network = ReadNetwork(networkBytes);
    // When no text changed, the bytes are kept as they were.
    if (network->VisitOperandTexts(visit))
        networkBytes = WriteNetwork(*network);
}

void VisitListOperandTexts(QByteArray& listBytes, const OperandTextVisit& visit) {
    if (listBytes.isEmpty())
        return;
    CObjectList<CNetwork> networks = ReadNetworkList(listBytes);
    QList<CNetwork*> list;
    bool changed = false;
    for (CNetwork* network : networks) {
        // The visit is placed before the || so that every network is visited, even after one has
        // already changed.
        changed = network->VisitOperandTexts(visit) || changed;
        list.append(network);
    }
    if (changed)
        listBytes = WriteNetworkList(list);
}

} // namespace NetworkStream
