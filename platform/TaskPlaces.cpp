#include "platform/TaskPlaces.h"

#include "platform/ProjectArena.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The number at `at` in `text`; -1 when there is none there ("max", a file that is missing).
long long NumberAt(const std::string& text, std::size_t at) {
    if (at >= text.size())
        return -1;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str() + at, &end, 10);
    return end == text.c_str() + at ? -1 : value;
}

// Every task of the system, in every PID namespace: the count after the slash in /proc/loadavg.
long long SystemTasks() {
    const std::string text = FileText("/proc/loadavg");
    const std::size_t slash = text.find('/');
    return slash == std::string::npos ? -1 : NumberAt(text, slash + 1);
}

// The kernel does not hold root to the limit.
bool UserLimitLeavesRoom(long long most) {
    rlimit limit{};
    if (::getuid() == 0 || ::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    const long long all = SystemTasks();
    return all >= 0 && static_cast<long long>(limit.rlim_cur) - all >= most;
}

// The pids controller of cgroup v2 ("0::/path") or v1 ("n:pids:/path"): the program's group and those above it
// that this system shows.
bool CgroupsLeaveRoom(long long most) {
    std::istringstream lines(FileText("/proc/self/cgroup"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = ',' + line.substr(first + 1, second - first - 1) + ',';
        std::string root;
        if (controllers == ",,")
            root = "/sys/fs/cgroup";
        else if (controllers.find(",pids,") != std::string::npos)
            root = "/sys/fs/cgroup/pids";
        else
            continue;
        std::string group = root + line.substr(second + 1);
        while (group.size() > root.size() && group.back() == '/')
            group.pop_back();
        for (;;) {
            const long long max = NumberAt(FileText(group + "/pids.max"), 0);
            const long long current = NumberAt(FileText(group + "/pids.current"), 0);
            if (max >= 0 && current >= 0 && max - current < most)
                return false;
            if (group.size() <= root.size())
                break;
            group.erase(group.rfind('/'));
        }
    }
    return true;
}

// Threads that hold a place each while they live.
class PlaceHolders {
public:
    explicit PlaceHolders(int most) : m_threads(std::size_t(most)), m_ids(std::size_t(most), 0) {}
    // Returns once the kernel counts none of them any more.
    ~PlaceHolders() { LetGo(); }
    PlaceHolders(const PlaceHolders&) = delete;
    PlaceHolders& operator=(const PlaceHolders&) = delete;

    // Starts them until one does not start; how many did.
    int Start() {
        // They run with every signal blocked: no handler of the program's runs on them.
        sigset_t all;
        sigset_t callers;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &callers);
        while (m_started < int(m_threads.size()) &&
               ::pthread_create(&m_threads[std::size_t(m_started)], nullptr, &Hold, this) == 0)
            ++m_started;
        ::pthread_sigmask(SIG_SETMASK, &callers, nullptr);
        return m_started;
    }

private:
    // A thread that a join has returned for may still hold its place a moment, until the kernel releases its task;
    // its id then names no thread any more.
    void LetGo() {
        {
            std::unique_lock lock(m_mutex);
            // Each started thread runs (a start that succeeded), so each comes to say who it is.
            m_changed.wait(lock, [this] { return m_running == m_started; });
            m_letGo = true;
        }
        m_changed.notify_all();
        for (int at = 0; at < m_started; ++at)
            ::pthread_join(m_threads[std::size_t(at)], nullptr);
        const pid_t process = ::getpid();
        // A released task goes in microseconds; the bound only keeps a stopped debugger's program from spinning.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int at = 0; at < m_started; ++at)
            while (::syscall(SYS_tgkill, process, m_ids[std::size_t(at)], 0) == 0 &&
                   std::chrono::steady_clock::now() < bound)
                ::sched_yield();
    }

    static void* Hold(void* self) {
        auto& holders = *static_cast<PlaceHolders*>(self);
        std::unique_lock lock(holders.m_mutex);
        holders.m_ids[std::size_t(holders.m_running++)] = pid_t(::syscall(SYS_gettid));
        holders.m_changed.notify_all();
        holders.m_changed.wait(lock, [&holders] { return holders.m_letGo; });
        return nullptr;
    }

    std::vector<pthread_t> m_threads;
    std::vector<pid_t> m_ids;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
    int m_running = 0;
    bool m_letGo = false;
};

} // namespace

int FreeTaskPlaces(int most) {
    if (most > 0 && UserLimitLeavesRoom(most) && CgroupsLeaveRoom(most))
        return most;
    return StartableThreads(most);
}

int StartableThreads(int most) {
    if (most <= 0)
        return 0;
    // What the system keeps of a thread belongs to no document.
    const ProjectArena::Scope outside(nullptr);
    PlaceHolders holders(most);
    return holders.Start();
}
