#include "project/BuildRunningState.h"

void BuildRunningState::SetRunning(bool running) {
    if (m_running.exchange(running) != running)
        emit RunningChanged(running);
}
