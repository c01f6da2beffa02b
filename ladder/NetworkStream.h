#pragma once
#include "platform/ObjectList.h"

#include <QByteArray>
#include <QList>
#include <memory>

class CNetwork;

// Networks as bytes of a memory archive, as undo snapshots and the network clipboard formats hold them: one
// network stream without count or class tag, or an object list of "CNetwork". Reads raise the archive's
// exceptions (and the diagram's refusals) on damaged bytes and hand out nothing half read.
namespace NetworkStream {

QByteArray WriteNetwork(CNetwork& network);
std::unique_ptr<CNetwork> ReadNetwork(const QByteArray& bytes);

QByteArray WriteNetworkList(const QList<CNetwork*>& networks);
CObjectList<CNetwork> ReadNetworkList(const QByteArray& bytes);

} // namespace NetworkStream
