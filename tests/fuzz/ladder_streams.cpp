// Networks as the network clipboard and undo snapshots hold them: the first byte picks the form (one network
// stream or a list of networks), the rest is the stream, read in the context of the seed project's model. What
// reads can be stored, and what is stored reads back to the same bytes.
#include "ladder/CNetwork.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include "ladder/CMyException.h"

#include <optional>

namespace {

// What pastes and undo steps install: the networks read from the stream, or none when it is damaged.
std::optional<CObjectList<CNetwork>> Read(const QByteArray& bytes, bool list) {
    try {
        if (list)
            return NetworkStream::ReadNetworkList(bytes);
        CObjectList<CNetwork> one;
        one.AddTail(NetworkStream::ReadNetwork(bytes));
        return one;
    } catch (const CArchiveException&) {
        return std::nullopt;
    } catch (const CMyException&) {
        return std::nullopt;
    }
}

// A network that reads is one the project can store.
QByteArray Written(const CObjectList<CNetwork>& networks, bool list) {
    try {
        if (!list)
            return NetworkStream::WriteNetwork(*networks.GetHead());
        QList<CNetwork*> all;
        for (CNetwork* network : networks)
            all.append(network);
        return NetworkStream::WriteNetworkList(all);
    } catch (const std::exception&) {
        Fuzz::Fail("a network that reads cannot be stored");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static ProjectContext context(SeedProjectPath());
    if (size == 0)
        return 0;
    const bool list = data[0] & 1;
    const std::optional<CObjectList<CNetwork>> networks = Read(Fuzz::Bytes(data + 1, size - 1), list);
    if (!networks)
        return 0;
    const QByteArray first = Written(*networks, list);
    const std::optional<CObjectList<CNetwork>> again = Read(first, list);
    if (!again)
        Fuzz::Fail("written networks do not read");
    Fuzz::RequireSameBytes(first, Written(*again, list), list ? "network list" : "network");
    return 0;
}
