#pragma once
#include <QString>
#include <QStringList>
#include <sys/types.h>

class QProcess;

// A user id that no one else has, new for each object, whose programs run under a per-user limit of tasks (threads
// and processes together): its only tasks are those of the programs a test starts as it, so the limit counts
// exactly theirs. Only root can start a program as another user.
class LimitedUser {
public:
    explicit LimitedUser(int tasks);

    static bool Available();
    uid_t Id() const { return m_id; }

    // Gives the user the folder and everything in it.
    bool Own(const QString& folder) const;
    // Has `process` start its program as the user, under the limit.
    void Apply(QProcess& process) const;
    // In a child about to run a program: takes the user's ids under the limit, or ends the child (status 127).
    void Become() const;
    // The command that runs the program that follows it as the user under the limit, started as root.
    QStringList BecomeCommand() const;

private:
    uid_t m_id;
    int m_tasks;
};
