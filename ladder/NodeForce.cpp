/*
 * Works out at construction whether the unit's selected node names a single-bit element that can
 * be forced, and while the monitor runs, reads that element's value. A node counts as selected
 * only when the active network's active child is its diagram. IsEnabled answers from that
 * snapshot, while Force checks again that the monitor runs before it queues a write.
 */
#include "ladder/NodeForce.h"

#include "ladder/AppendNodeOperands.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderHost.h"
#include "project/CConfigCollection.h"
#include "project/OnlineMonitor.h"
#include "project/OperandContext.h"

namespace {

CLadderNode* SelectedNode(CLogicProg& unit) {
    auto* network = dynamic_cast<CNetwork*>(unit.GetActiveChild());
    if (!network || network->GetActiveChild() != &network->GetDiagram())
        return nullptr;
    return dynamic_cast<CLadderNode*>(network->GetDiagram().GetActiveChild());
}

OnlineMonitor* Monitor() {
    const LadderHost* host = GetLadderHost();
    return host ? host->GetOnlineMonitor() : nullptr;
}

} // namespace

NodeForce::NodeForce(CLogicProg& unit) {
    const CLadderNode* node = SelectedNode(unit);
    if (!node)
        return;
    const OperandContext context = CurrentOperandContext();
    AppendNodeOperands(context, m_operand, *node, false);
    // Blanks are removed so the whole operand text is looked up as one address.
    m_operand.remove(QLatin1Char(' '));
    if (m_operand.isEmpty() || !context.catalogs)
        return;
    QString address = m_operand;
    const CAddrType* type = context.catalogs->AddrTypeTable.FindAddrType(address);
    // Elements starting with X and elements wider than one bit are refused here, leaving m_element
    // empty.
    if (!type || address.startsWith(QLatin1Char('X'), Qt::CaseInsensitive) || type->ElementWidth != 1)
        return;
    CModAddr element;
    if (!element.SetElement(*type, type->ParseAddrNumber(address), 1))
        return;
    m_element = element;
    OnlineMonitor* monitor = Monitor();
    m_running = monitor && monitor->IsRunning();
    if (!m_running)
        return;
    CModAddr watched = element;
    monitor->WatchElement(watched);
    // The element counts as on only when the watch returned status 0 and a nonzero first value.
    m_elementOn = watched.Status == 0 && watched.Value[0] != 0;
}

bool NodeForce::IsEnabled(bool on) const {
    if (!m_element || !m_running)
        return false;
    return on ? !m_elementOn : m_elementOn;
}

bool NodeForce::Force(bool on) const {
    OnlineMonitor* monitor = Monitor();
    if (!m_element || !monitor || !monitor->IsRunning())
        return false;
    CModAddr write = *m_element;
    // Every value word is zeroed, so only the first word carries the bit.
    write.Value.fill(0);
    write.Value[0] = on ? 1 : 0;
    monitor->QueueWrite(write);
    return true;
}
