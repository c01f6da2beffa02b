#pragma once
#include "platform/ThreadStart.h"

#include <atomic>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

// While it lives, the thread starts that `fails` picks by their number (0 for the first start in its lifetime) fail
// as they do under a per-user thread limit; the others start their threads as usual.
class FailingThreadStarts {
public:
    explicit FailingThreadStarts(std::function<bool(int)> fails) : m_fails(std::move(fails)) {
        s_current = this;
        m_previous = ReplaceThreadStart(&Start);
    }
    ~FailingThreadStarts() {
        ReplaceThreadStart(m_previous);
        s_current = nullptr;
    }
    FailingThreadStarts(const FailingThreadStarts&) = delete;
    FailingThreadStarts& operator=(const FailingThreadStarts&) = delete;

    int Starts() const { return m_starts.load(); }
    int Failed() const { return m_failed.load(); }

private:
    static std::jthread Start(std::function<void()> body) {
        FailingThreadStarts& self = *s_current;
        if (self.m_fails(self.m_starts++)) {
            ++self.m_failed;
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return StartThread(std::move(body));
    }

    static inline FailingThreadStarts* s_current = nullptr;
    std::function<bool(int)> m_fails;
    ThreadStart m_previous = nullptr;
    std::atomic<int> m_starts{0};
    std::atomic<int> m_failed{0};
};

// The ways starts fail that the tests of large work take in turn: by name, and which starts fail.
struct ThreadStartFailure {
    const char* what;
    std::function<bool(int)> fails;
};
inline std::vector<ThreadStartFailure> ThreadStartFailures() {
    return {{"the first thread does not start", [](int start) { return start == 0; }},
            {"every other thread does not start", [](int start) { return start % 2 == 1; }},
            {"no thread starts", [](int) { return true; }}};
}
