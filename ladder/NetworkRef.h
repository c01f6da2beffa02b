#pragma once
#include <memory>

class CNetwork;

// A reference to a network that knows when the network is gone: once the network has been freed it answers
// null, never a freed network or another one made at the same address. GUI thread only, as the networks.
class NetworkRef {
public:
    NetworkRef() = default;
    explicit NetworkRef(CNetwork& network);

    // Null when the network is gone or the reference was never set.
    CNetwork* Get() const;

private:
    std::weak_ptr<CNetwork* const> m_anchor;
};
