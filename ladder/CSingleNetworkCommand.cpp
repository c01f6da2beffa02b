/*
 * Keeps one network as a serialized snapshot with its network number, and removes or re-inserts it
 * at that position. StoreNetworkSnapshot must run first: RestoreAtPosition returns null while the
 * snapshot is empty.
 */
#include "ladder/CSingleNetworkCommand.h"

#include "ladder/CLogicProg.h"
#include "ladder/NetworkStream.h"

void CSingleNetworkCommand::StoreNetworkSnapshot(const CLogicProg& unit, CNetwork& network) {
    m_snapshot = NetworkStream::WriteNetwork(network);
    // The number is taken after the snapshot; the position helpers below derive their index from
    // it.
    m_number = unit.GetNetworkNumber(&network);
}

void CSingleNetworkCommand::VisitOperandTexts(const OperandTextVisit& visit) {
    NetworkStream::VisitOperandTexts(m_snapshot, visit);
}

bool CSingleNetworkCommand::HasPosition(const CLogicProg& unit) const {
    return unit.GetNetworkAt(Index()) != nullptr;
}

void CSingleNetworkCommand::RemoveAtPosition(CLogicProg& unit) const {
    unit.TakeNetworkAt(Index());
}

CNetwork* CSingleNetworkCommand::RestoreAtPosition(CLogicProg& unit) const {
    if (m_snapshot.isEmpty())
        return nullptr;
    return unit.InsertNetworkAt(Index(), NetworkStream::ReadNetwork(m_snapshot));
}
