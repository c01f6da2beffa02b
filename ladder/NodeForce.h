#pragma once
#include "project/CModAddr.h"

#include <QString>
#include <optional>

class CLogicProg;

// What the force commands act on: the bit element named by the operand of the unit's selected node, as the
// online monitor sees it now. Forcing needs a running monitor; inputs (X) and non-bit elements cannot be forced.
class NodeForce {
public:
    // Reads the selected node's operand and, while the monitor runs, the element's last value.
    explicit NodeForce(CLogicProg& unit);

    // The operand texts of the selected node without blanks; empty without a selected node.
    const QString& GetOperand() const { return m_operand; }
    // Whether force on (true) or force off (false) may run: force on for an element that is off, force off for
    // one that is on, both only while the monitor runs.
    bool IsEnabled(bool on) const;
    // Queues the write of 1 (on) or 0 (off) to the element; false when forcing is not possible now.
    bool Force(bool on) const;

private:
    QString m_operand;
    std::optional<CModAddr> m_element; // a forceable bit element
    bool m_running = false;
    bool m_elementOn = false;
};
