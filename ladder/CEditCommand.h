#pragma once
#include "platform/Object.h"
#include "project/OperandTextVisit.h"

#include <QString>

class CLogicProg;

// One step of a program unit's undo history: what an edit changed, kept as snapshots of whole networks.
// Undo and redo exchange networks of the unit's list with those snapshots; both ignore a null unit.
class CEditCommand : public CObject {
public:
    explicit CEditCommand(const QString& name = QString()) : m_name(name) {}

    virtual int GetType() const { return m_type; }
    virtual void Undo(CLogicProg* unit);
    virtual void Redo(CLogicProg* unit);
    // Visits the operands of the networks the step holds.
    virtual void VisitOperandTexts(const OperandTextVisit& visit) { (void)visit; }

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

private:
    int m_type = 0;
    QString m_name;
};
