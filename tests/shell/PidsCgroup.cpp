/*
 * Makes a cgroup below the one this process is in and caps its tasks by writing pids.max. A forked
 * child joins the group through Enter, before it runs its program. A failed step leaves m_path
 * empty, so Made() is false and the destructor leaves the file system alone.
 */
#include "tests/shell/PidsCgroup.h"

#include <QFile>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the groups this process has made, so that each gets its own name. For example, pid 4321
// makes tessaro-test-4321-0, then tessaro-test-4321-1.
std::atomic<int> g_made{0};

bool WriteText(const std::string& path, const QByteArray& text) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The folder of the pids controller's group this process runs in: cgroup v1's pids hierarchy or cgroup v2's.
std::string OwnGroup() {
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : groups.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() != 3)
            continue;
        // A cgroup v1 line, "N:controllers:/path", names its controllers in the second field,
        // separated by commas.
        if (fields[1].split(',').contains("pids"))
            return "/sys/fs/cgroup/pids" + fields[2].toStdString();
        // A cgroup v2 line, "0::/path", has an empty controller field. cgroup.controllers at the
        // mount's top shows that the unified hierarchy lies at /sys/fs/cgroup.
        if (fields[1].isEmpty() && QFile::exists(QStringLiteral("/sys/fs/cgroup/cgroup.controllers")))
            return "/sys/fs/cgroup" + fields[2].toStdString();
    }
    return {};
}

} // namespace

PidsCgroup::PidsCgroup(int tasks) {
    const std::string own = OwnGroup();
    if (own.empty())
        return;
    // When the own group is the root, "/", no second slash is added.
    const std::string path = own + (own.back() == '/' ? "" : "/") + "tessaro-test-" + std::to_string(::getpid()) + '-' +
                             std::to_string(g_made++);
    if (::mkdir(path.c_str(), 0755) != 0)
        return;
    m_path = path;
    m_procs = path + "/cgroup.procs";
    // Without the limit the group is of no use, so it is removed again and Made() turns false.
    if (!WriteText(m_path + "/pids.max", QByteArray::number(tasks))) {
        ::rmdir(m_path.c_str());
        m_path.clear();
    }
}

PidsCgroup::~PidsCgroup() {
    if (Made())
        ::rmdir(m_path.c_str());
}

// Allocates nothing: the child of a process with threads may not.
void PidsCgroup::Enter() const {
    const int fd = ::open(m_procs.c_str(), O_WRONLY);
    // Writing "0" to cgroup.procs moves the writing process itself. Only raw system calls are
    // used, and on failure the child ends without running the program.
    if (fd < 0 || ::write(fd, "0", 1) != 1)
        ::_exit(127);
    ::close(fd);
}
