/*
 * Keeps handled requests under one mutex and wakes every waiter on each append, so tests can block
 * until a given number of entries exists.
 */
#include "tests/plcsim/RequestLog.h"

#include <chrono>

namespace plcsim {

void RequestLog::append(const LoggedRequest& request) {
    {
        std::lock_guard lock(m_mutex);
        m_entries.append(request);
    }
    // Notifies after the lock is released; the predicate in waitForCount rechecks the count
    // against spurious wakeups.
    m_changed.notify_all();
}

QList<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

int RequestLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

bool RequestLog::waitForCount(int count, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_entries.size() >= count; });
}

} // namespace plcsim
