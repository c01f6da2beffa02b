/*
 * Gives tests a throwaway user id. Own hands a folder tree to that id. Become, run in a child
 * between fork and exec through Apply, or the command prefix from BecomeCommand, then drops root
 * to that id with RLIMIT_NPROC capped at the task count. Changing to another uid or owner needs
 * root, which Available checks.
 */
#include "tests/shell/LimitedUser.h"

#include <QDirIterator>
#include <QProcess>
#include <atomic>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Incremented atomically, so objects made on different threads still get distinct low bytes. Only
// the low 8 bits are used, so the 257th object in one process reuses the first id; e.g. with pid
// 1000 the ids run from 0x40000000 + 0x3E800 upward.
std::atomic<uid_t> g_made{0};

// Both owner and group are set to the same id. lchown changes a symbolic link itself, not its
// target.
bool Chown(const QString& path, uid_t id) {
    return ::lchown(QFile::encodeName(path).constData(), id, id) == 0;
}

} // namespace

// Far above the ids of the system's users, apart for each test process and each object in it.
LimitedUser::LimitedUser(int tasks)
    : m_id(0x40000000u + (uid_t(::getpid()) << 8) + (g_made++ & 0xffu)), m_tasks(tasks) {}

bool LimitedUser::Available() {
    return ::geteuid() == 0;
}

bool LimitedUser::Own(const QString& folder) const {
    bool owned = Chown(folder, m_id);
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    // Chown is evaluated before `&& owned`, so a failed entry never stops the rest from being
    // chowned; the result is false if any entry failed.
    while (entries.hasNext())
        owned = Chown(entries.next(), m_id) && owned;
    return owned;
}

void LimitedUser::Apply(QProcess& process) const {
    // The lambda captures a copy of the object, so the modifier does not depend on this
    // LimitedUser still existing when the child starts.
    process.setChildProcessModifier([user = *this] { user.Become(); });
}

void LimitedUser::Become() const {
    const rlimit limit{rlim_t(m_tasks), rlim_t(m_tasks)};
    // Groups and gid are dropped and the limit is set while the child is still root; after
    // setresuid those calls would no longer be permitted. Any failure ends the child with _exit,
    // before the program runs.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(m_id, m_id, m_id) != 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0 ||
        ::setresuid(m_id, m_id, m_id) != 0)
        ::_exit(127);
}

// E.g. 4 tasks gives "--nproc=4:4" (soft and hard limit). The trailing "--" ends setpriv's
// options, so the caller appends the program and its arguments.
QStringList LimitedUser::BecomeCommand() const {
    const QString id = QString::number(m_id);
    return {QStringLiteral("prlimit"),
            QStringLiteral("--nproc=%1:%1").arg(m_tasks),
            QStringLiteral("setpriv"),
            QStringLiteral("--reuid=") + id,
            QStringLiteral("--regid=") + id,
            QStringLiteral("--clear-groups"),
            QStringLiteral("--")};
}
