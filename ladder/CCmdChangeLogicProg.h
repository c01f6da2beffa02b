#pragma once
#include "ladder/CEditCommand.h"

#include <QByteArray>
#include <QList>

class CNetwork;

// A change of several whole networks of a unit: a deletion or cut of selected networks, or a paste. It keeps
// the networks' positions and one snapshot of them all.
class CCmdChangeLogicProg : public CEditCommand {
public:
    enum Operation { None = 0, Delete = 1, Cut = 2, Paste = 3 };

    explicit CCmdChangeLogicProg(const QString& name = QString(), int operation = None)
        : CEditCommand(name), m_operation(operation) {}

    // Records the networks in list order with their current positions in the unit.
    void StoreNetworkList(const CLogicProg& unit, QList<CNetwork*> networks);

    // Delete and cut: undo puts the networks back, redo takes them out; paste the other way round.
    void Undo(CLogicProg* unit) override;
    void Redo(CLogicProg* unit) override;
    void VisitOperandTexts(const OperandTextVisit& visit) override;

private:
    void Restore(CLogicProg& unit) const;
    void Remove(CLogicProg& unit) const;

    QList<int> m_numbers;
    int m_operation;
    QByteArray m_snapshot;
};
