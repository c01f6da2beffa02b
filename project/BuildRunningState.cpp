/*
 * Keeps the build flag atomically: SetRunning swaps it, TryClaim sets it only from idle, and both
 * notify only on change.
 */
#include "project/BuildRunningState.h"

void BuildRunningState::SetRunning(bool running) {
    if (m_running.exchange(running) != running)
        emit RunningChanged(running);
}

bool BuildRunningState::TryClaim() {
    bool idle = false;
    if (!m_running.compare_exchange_strong(idle, true))
        return false;
    emit RunningChanged(true);
    return true;
}
