/*
 * Records a change of several networks as one serialized snapshot plus the networks' 1-based
 * positions in ascending order. Restoring reads the snapshot back and inserts the networks at
 * their positions from first to last. Removing takes them out from the last position to the first,
 * so earlier indices stay valid.
 */
#include "ladder/CCmdChangeLogicProg.h"

#include "ladder/CLogicProg.h"
#include "ladder/NetworkStream.h"

#include <algorithm>

void CCmdChangeLogicProg::StoreNetworkList(const CLogicProg& unit, QList<CNetwork*> networks) {
    // Ascending positions let each network go back to its own place and be taken out from the last one on.
    std::ranges::sort(networks, {}, [&](const CNetwork* network) { return unit.GetNetworkNumber(network); });
    // Positions are 1-based; Restore and Remove subtract one to get the list index.
    QList<int> numbers;
    for (const CNetwork* network : networks)
        numbers.append(unit.GetNetworkNumber(network));
    m_snapshot = NetworkStream::WriteNetworkList(networks);
    m_numbers = numbers;
}

void CCmdChangeLogicProg::Undo(CLogicProg* unit) {
    if (!unit)
        return;
    if (m_operation == Delete || m_operation == Cut)
        Restore(*unit);
    else if (m_operation == Paste)
        Remove(*unit);
}

void CCmdChangeLogicProg::Redo(CLogicProg* unit) {
    if (!unit)
        return;
    if (m_operation == Delete || m_operation == Cut)
        Remove(*unit);
    else if (m_operation == Paste)
        Restore(*unit);
}

void CCmdChangeLogicProg::VisitOperandTexts(const OperandTextVisit& visit) {
    NetworkStream::VisitListOperandTexts(m_snapshot, visit);
}

void CCmdChangeLogicProg::Restore(CLogicProg& unit) const {
    if (m_snapshot.isEmpty())
        return;
    // The networks come back in the sorted order they were written in, matching m_numbers entry by
    // entry.
    CObjectList<CNetwork> networks = NetworkStream::ReadNetworkList(m_snapshot);
    // Ascending inserts fill the lower places first, so each later network lands at its old place:
    // positions 2 and 5 go in at index 1 and then index 4.
    for (const int number : m_numbers) {
        // Stops early when the snapshot holds fewer networks than recorded positions.
        if (networks.IsEmpty())
            break;
        unit.InsertNetworkAt(qsizetype(number) - 1, networks.TakeAt(networks.begin()));
    }
}

void CCmdChangeLogicProg::Remove(CLogicProg& unit) const {
    // From the highest position down, so that taking one out never shifts a later target:
    // positions 2 and 5 take index 4 and then index 1.
    for (auto number = m_numbers.crbegin(); number != m_numbers.crend(); ++number)
        unit.TakeNetworkAt(qsizetype(*number) - 1);
}
