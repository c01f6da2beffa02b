/*
 * Holds a weak pointer to the network's anchor and answers null once the anchor has expired.
 */
#include "ladder/NetworkRef.h"

#include "ladder/CNetwork.h"

NetworkRef::NetworkRef(CNetwork& network) : m_anchor(network.Anchor()) {}

CNetwork* NetworkRef::Get() const {
    const std::shared_ptr<CNetwork* const> anchor = m_anchor.lock();
    return anchor ? *anchor : nullptr;
}
