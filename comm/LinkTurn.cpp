/*
 * Moves a turn's hold on the monitor between objects so that only one of them ever calls EndTurn.
 */
#include "comm/LinkTurn.h"

#include "comm/CPlcMonitor.h"

#include <utility>

LinkTurn LinkTurn::Take(CPlcMonitor* monitor, Monitor mode) {
    // With no monitor the default turn is granted and has nothing to end.
    return monitor != nullptr ? monitor->TakeTurn(mode) : LinkTurn();
}

LinkTurn LinkTurn::Refused() {
    LinkTurn turn;
    turn.m_refused = true;
    return turn;
}

LinkTurn::LinkTurn(LinkTurn&& other) noexcept
    : m_monitor(std::exchange(other.m_monitor, nullptr)), m_monitorWasOn(other.m_monitorWasOn),
      m_restart(other.m_restart), m_refused(other.m_refused) {}

LinkTurn& LinkTurn::operator=(LinkTurn&& other) noexcept {
    if (this != &other) {
        // The turn held before is ended first, giving its link back before this object takes over
        // the other's.
        End();
        m_monitor = std::exchange(other.m_monitor, nullptr);
        m_monitorWasOn = other.m_monitorWasOn;
        m_restart = other.m_restart;
        m_refused = other.m_refused;
    }
    return *this;
}

void LinkTurn::End() {
    // Clearing the pointer first makes End run once only; the monitor restarts only when a restart
    // was asked and it was on when the turn began.
    if (CPlcMonitor* monitor = std::exchange(m_monitor, nullptr))
        monitor->EndTurn(m_restart && m_monitorWasOn);
}
