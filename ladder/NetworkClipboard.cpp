/*
 * Writes networks to the clipboard as NetworkStream bytes under the two formats and reads them
 * back. Any exception raised by a damaged stream is reported rather than passed on.
 */
#include "ladder/NetworkClipboard.h"

#include "ladder/CNetwork.h"
#include "ladder/LadderClipboard.h"
#include "ladder/NetworkStream.h"
#include "platform/ReportException.h"

namespace NetworkClipboard {
using LadderClipboard::Offer;
using LadderClipboard::Offered;

void WriteNetwork(CNetwork& network) {
    Offer(kNetworkFormat, NetworkStream::WriteNetwork(network));
}

void WriteNetworkList(const QList<CNetwork*>& networks) {
    Offer(kNetworkListFormat, NetworkStream::WriteNetworkList(networks));
}

std::unique_ptr<CNetwork> ReadNetwork() {
    const std::optional<QByteArray> bytes = Offered(kNetworkFormat);
    if (!bytes)
        return nullptr;
    try {
        // When the read throws, the error is reported and the answer is null, so a damaged stream
        // never yields a partly read network.
        return NetworkStream::ReadNetwork(*bytes);
    } catch (const std::exception& error) {
        ReportException(error);
        return nullptr;
    }
}

std::optional<CObjectList<CNetwork>> ReadNetworkList() {
    const std::optional<QByteArray> bytes = Offered(kNetworkListFormat);
    if (!bytes)
        return std::nullopt;
    CObjectList<CNetwork> networks;
    try {
        NetworkStream::ReadNetworkList(*bytes, networks);
    } catch (const std::exception& error) {
        ReportException(error);
    }
    return networks;
}

} // namespace NetworkClipboard
