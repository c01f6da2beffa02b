#pragma once
#include "ladder/CEditCommand.h"

#include <QByteArray>
#include <memory>

class CNetwork;

// The part that the commands on one network share: the network's snapshot and its 1-based position in the
// unit when the snapshot was taken.
class CSingleNetworkCommand : public CEditCommand {
public:
    using CEditCommand::CEditCommand;

    // Takes the network's stream and its current position in the unit.
    void StoreNetworkSnapshot(const CLogicProg& unit, CNetwork& network);
    void VisitOperandTexts(const OperandTextVisit& visit) override;

protected:
    const QByteArray& GetSnapshot() const { return m_snapshot; }
    // The 0-based list index of the recorded position.
    qsizetype Index() const { return qsizetype(m_number) - 1; }
    bool HasPosition(const CLogicProg& unit) const;
    void SetSnapshot(const QByteArray& snapshot) { m_snapshot = snapshot; }
    // Takes the network at the recorded position out of the unit and deletes it.
    void RemoveAtPosition(CLogicProg& unit) const;
    // Reads the snapshot and inserts it in front of the network at the recorded position, or appends it;
    // null, with nothing inserted, for an empty snapshot.
    CNetwork* RestoreAtPosition(CLogicProg& unit) const;

private:
    QByteArray m_snapshot;
    int m_number = 0;
};
