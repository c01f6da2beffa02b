#pragma once
#include "platform/ObjectList.h"
#include "project/OperandTextVisit.h"

#include <QByteArray>
#include <QList>
#include <memory>

class CNetwork;

// Networks as bytes of a memory archive, as undo snapshots and the network clipboard formats hold them: one
// network stream without count or class tag, or an object list of "CNetwork". Reads raise the archive's
// exceptions (and the diagram's refusals) on damaged bytes and hand out nothing half read. A diagram is read only
// when it passes the checks its writer runs (CLadderDiagram::CheckStorable), so every network read can be stored.
namespace NetworkStream {

QByteArray WriteNetwork(CNetwork& network);
std::unique_ptr<CNetwork> ReadNetwork(const QByteArray& bytes);

QByteArray WriteNetworkList(const QList<CNetwork*>& networks);
CObjectList<CNetwork> ReadNetworkList(const QByteArray& bytes);
// Appends the list's networks as each reads whole; on a failure the networks read before it stay appended.
void ReadNetworkList(const QByteArray& bytes, CObjectList<CNetwork>& networks);

// Visits the operands of the network, or of the list's networks, that non-empty bytes hold; the bytes are written
// anew when a text changed.
void VisitOperandTexts(QByteArray& networkBytes, const OperandTextVisit& visit);
void VisitListOperandTexts(QByteArray& listBytes, const OperandTextVisit& visit);

} // namespace NetworkStream
