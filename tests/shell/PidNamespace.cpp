/*
 * Builds the command that starts a program as a limited user and as the first process of a new PID
 * namespace, and finds that program's pid from outside. It reads the starting command's child list
 * in /proc. Available checks for root and for both tools before either is used.
 */
#include "tests/shell/PidNamespace.h"

#include "tests/shell/LimitedUser.h"

#include <QFile>
#include <QStandardPaths>
#include <unistd.h>

bool PidNamespace::Available() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

QStringList PidNamespace::Command(const LimitedUser& user) {
    return QStringList{QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                       QStringLiteral("--mount-proc")} +
           user.BecomeCommand();
}

pid_t PidNamespace::Program(pid_t command) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(command));
    // The children file lists the pids of the task's children, separated by spaces. The first pid
    // is taken. If the file can't be opened or is still empty, the result is 0.
    return children.open(QIODevice::ReadOnly) ? pid_t(children.readAll().trimmed().split(' ').first().toInt()) : 0;
}
