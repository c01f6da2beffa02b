#pragma once
#include <QStringList>
#include <sys/types.h>

class LimitedUser;

// A PID namespace of its own with its own /proc, as bubblewrap, flatpak and containers run programs: inside, /proc
// shows only the program and what it starts, none of the user's other tasks. Only root can make one.
namespace PidNamespace {

bool Available();
// The command that runs the program that follows it as the first process of a new PID namespace, as `user` under
// its limit (util-linux's unshare, then prlimit and setpriv), started as root. The command stays outside and ends
// with the program's status.
QStringList Command(const LimitedUser& user);
// The program that the command started as `command`, once it runs; 0 before.
pid_t Program(pid_t command);

} // namespace PidNamespace
