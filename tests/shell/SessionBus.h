#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class LimitedUser;

// A D-Bus session bus of the test's own, as any desktop runs one, which the users a test makes may use. The bus
// runs as root, so its daemon takes none of their places; it knows a user by a passwd entry, which it reads from
// a passwd file of its own (the system's, with the test's users added), bound over /etc/passwd for the daemon
// alone. Only root can start one.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    static bool Installed();
    // Its address for DBUS_SESSION_BUS_ADDRESS; empty when the daemon did not start.
    QString Address() const { return m_address; }
    // Lets `user` on the bus.
    bool Admit(const LimitedUser& user);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
