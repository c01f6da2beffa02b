// Networks as the network clipboard and undo snapshots hold them: the first byte picks the form (one network
// stream or a list of networks), the rest is the stream, read in the context of the seed project's model.
#include "ladder/CNetwork.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include "ladder/CMyException.h"

namespace {

QByteArray RewriteList(const QByteArray& bytes) {
    CObjectList<CNetwork> networks = NetworkStream::ReadNetworkList(bytes);
    QList<CNetwork*> list;
    for (CNetwork* network : networks)
        list.append(network);
    return NetworkStream::WriteNetworkList(list);
}

QByteArray RewriteOne(const QByteArray& bytes) {
    return NetworkStream::WriteNetwork(*NetworkStream::ReadNetwork(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static ProjectContext context(SeedProjectPath());
    if (size == 0)
        return 0;
    const bool list = data[0] & 1;
    const auto rewrite = list ? RewriteList : RewriteOne;
    QByteArray first;
    try {
        first = rewrite(Fuzz::Bytes(data + 1, size - 1));
    } catch (const CArchiveException&) {
        return 0;
    } catch (const CMyException&) {
        return 0;
    }
    try {
        Fuzz::RequireSameBytes(first, rewrite(first), list ? "network list" : "network");
    } catch (const std::exception&) {
        Fuzz::Fail("written networks do not read");
    }
    return 0;
}
