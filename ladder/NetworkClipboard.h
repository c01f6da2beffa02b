#pragma once
#include "platform/ObjectList.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class CNetwork;

// The two network clipboard formats, "Network" (one network stream) and "NetworkList" (an object list of
// networks). The data are serialised bytes; what does not read whole (NetworkStream.h: a network read can be
// stored) is refused with its error shown.
namespace NetworkClipboard {

inline const QString kNetworkFormat = QStringLiteral("Network");
inline const QString kNetworkListFormat = QStringLiteral("NetworkList");

void WriteNetwork(CNetwork& network);
void WriteNetworkList(const QList<CNetwork*>& networks);

// Null when the clipboard does not offer "Network" or its data are damaged.
std::unique_ptr<CNetwork> ReadNetwork();
// Empty when the clipboard does not offer "NetworkList"; otherwise the networks up to the first that does not
// read whole.
std::optional<CObjectList<CNetwork>> ReadNetworkList();

} // namespace NetworkClipboard
