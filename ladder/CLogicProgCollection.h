#pragma once
#include "ladder/CLogicProg.h"
#include "platform/ObjectList.h"

#include <QString>

// The project's program units, in the order in which they were appended; the project tree orders subroutines
// and interrupt programs by the number in their labels.
class CLogicProgCollection : public CObject {
    DECLARE_SERIAL_CLASS(CLogicProgCollection)

public:
    CLogicProgCollection() = default;

    // The unit list as an object list of "CLogicProg".
    void Serialize(CArchive& ar) override;

    CObjectList<CLogicProg>& GetUnits() { return m_units; }
    const CObjectList<CLogicProg>& GetUnits() const { return m_units; }

    // The first unit of the type whose label is exactly `label` (case counts); null when none.
    CLogicProg* FindUnit(const QString& label, int unitType) const;
    // For subroutines, the first of "P0" to "P127" that no subroutine has; empty when all are taken or for
    // another type.
    QString NextFreeSubroutineLabel(int unitType) const;
    // Moves the units of the type (1 "P", 2 "I") to the end, in ascending order of the number in their labels.
    // Units it cannot place (another label, or a label that an earlier unit has) follow them in their order.
    void SortUnits(int unitType);
    // After a user instruction's parameters changed: every unit rebuilds the operand boxes of its nodes and
    // drops its whole undo history, whose snapshots hold the old operands.
    bool RefreshNodesOfType(int nodeTypeId);
    // After a user instruction was deleted: its nodes go from every unit, and the units that lost any drop
    // their undo history, whose snapshots hold them.
    void RemoveNodesOfType(int nodeTypeId);

private:
    CObjectList<CLogicProg> m_units;
};
