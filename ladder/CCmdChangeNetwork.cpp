#include "ladder/CCmdChangeNetwork.h"

#include "ladder/CLogicProg.h"
#include "ladder/NetworkStream.h"

void CCmdChangeNetwork::Swap(CLogicProg* unit) {
    if (!unit || !HasPosition(*unit) || GetSnapshot().isEmpty())
        return;
    // Both streams are made before the list changes, so a failure leaves the unit as it was.
    std::unique_ptr<CNetwork> restored = NetworkStream::ReadNetwork(GetSnapshot());
    const QByteArray replaced = NetworkStream::WriteNetwork(*unit->GetNetworkAt(Index()));
    unit->InsertNetworkAt(Index(), std::move(restored));
    SetSnapshot(replaced);
    unit->TakeNetworkAt(Index() + 1);
}
