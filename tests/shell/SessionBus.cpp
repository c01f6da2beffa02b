/*
 * Runs a dbus-daemon with a configuration written to a temporary folder, and with a copy of the
 * passwd file bound over /etc/passwd in a mount namespace of the daemon alone. The constructor
 * waits for the address the daemon prints; the destructor stops the daemon. Admit appends entries
 * to that copy, which the running daemon reads through the bind mount.
 */
#include "tests/shell/SessionBus.h"

#include "tests/shell/LimitedUser.h"
#include "tests/support/EventLoop.h"

#include <QFile>
#include <QStandardPaths>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A session bus on a socket under /tmp, authenticating by the peer's credentials, whose policy
// lets any user connect, own any name, send anywhere and eavesdrop.
const char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

SessionBus::SessionBus() {
    const QString passwd = m_dir.filePath(QStringLiteral("passwd"));
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile configFile(config);
    // On any failure here the constructor returns before starting the daemon, leaving the address
    // empty.
    if (!QFile::copy(QStringLiteral("/etc/passwd"), passwd) || !configFile.open(QIODevice::WriteOnly) ||
        configFile.write(kConfig) < 0)
        return;
    configFile.close();
    const QByteArray passwdPath = QFile::encodeName(passwd);
    // Runs in the child before exec: a new mount namespace, made private recursively so the bind
    // cannot reach the host, then the copy bound over /etc/passwd; any failure exits with 127, so
    // the daemon never starts with the system's file.
    m_daemon.setChildProcessModifier([passwdPath] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(passwdPath.constData(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
            ::_exit(127);
    });
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                   QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
    // The daemon prints its address as one line on standard output; the wait ends on that line or
    // when the daemon exits, in which case the line read is empty.
    if (m_daemon.waitForStarted() &&
        ProcessEventsUntil([&] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; }))
        m_address = QString::fromLatin1(m_daemon.readLine().trimmed());
}

// The wait keeps the daemon from outliving the object.
SessionBus::~SessionBus() {
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

bool SessionBus::Installed() {
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

bool SessionBus::Admit(const LimitedUser& user) {
    // Appended in place: the daemon's bound file is this one.
    QFile passwd(m_dir.filePath(QStringLiteral("passwd")));
    const QString id = QString::number(user.Id());
    // The entry gives the user's id as both uid and gid, with no home directory and a no-login
    // shell; a write of zero bytes counts as a failure.
    return passwd.open(QIODevice::Append) &&
           passwd.write(QStringLiteral("tessaro%1:x:%1:%1::/nonexistent:/usr/sbin/nologin\n").arg(id).toUtf8()) > 0;
}
