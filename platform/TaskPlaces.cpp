#include "platform/TaskPlaces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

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

long long Field(const std::string& status, std::string_view key) {
    const std::size_t at = status.find(key);
    return at == std::string::npos ? -1 : NumberAt(status, at + key.size());
}

// Every task of the system: the count after the slash in /proc/loadavg.
long long SystemTasks() {
    const std::string text = FileText("/proc/loadavg");
    const std::size_t slash = text.find('/');
    return slash == std::string::npos ? -1 : NumberAt(text, slash + 1);
}

// The tasks whose real user is `user`, which RLIMIT_NPROC counts.
long long UserTasks(uid_t user) {
    long long tasks = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
            continue;
        const std::string status = FileText(entry.path() / "status");
        if (Field(status, "\nUid:") == static_cast<long long>(user))
            tasks += std::max(Field(status, "\nThreads:"), 0LL);
    }
    return tasks;
}

// The kernel does not hold root to the limit.
long long UserPlaces(long long most) {
    rlimit limit{};
    const uid_t user = ::getuid();
    if (user == 0 || ::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return most;
    const auto cap = static_cast<long long>(limit.rlim_cur);
    // A limit that leaves room even if every task of the system were the user's needs no count.
    if (const long long all = SystemTasks(); all >= 0 && cap - all >= most)
        return most;
    return cap - UserTasks(user);
}

// The pids controller of cgroup v2 ("0::/path") or v1 ("n:pids:/path"): the program's group and those above it.
long long CgroupPlaces(long long most) {
    long long places = most;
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
            if (max >= 0 && current >= 0)
                places = std::min(places, max - current);
            if (group.size() <= root.size())
                break;
            group.erase(group.rfind('/'));
        }
    }
    return places;
}

} // namespace

int FreeTaskPlaces(int most) {
    return static_cast<int>(
        std::clamp(std::min(UserPlaces(most), CgroupPlaces(most)), 0LL, static_cast<long long>(most)));
}
