#include "comm/FdWait.h"

#include <cerrno>
#include <poll.h>

namespace FdWait {

Deadline After(long long milliseconds) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

bool Wait(int fd, short events, Deadline deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            // A hung-up terminal stays "readable" for ever while reads give nothing: that is the end, not data.
            if (entry.revents & (POLLHUP | POLLERR | POLLNVAL))
                return false;
            return (entry.revents & events) != 0;
        }
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace FdWait
