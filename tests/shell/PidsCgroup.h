#pragma once
#include <string>

// A cgroup of the test's own below the one it runs in, whose pids controller limits the tasks (threads and
// processes) of the programs started in it, root's too; removed with the object, once they have ended. Only root
// can make one, where the system lets the cgroup file system be written.
class PidsCgroup {
public:
    explicit PidsCgroup(int tasks);
    ~PidsCgroup();
    PidsCgroup(const PidsCgroup&) = delete;
    PidsCgroup& operator=(const PidsCgroup&) = delete;

    bool Made() const { return !m_path.empty(); }
    // In a child about to run a program: moves it into the group, or ends the child (status 127).
    void Enter() const;

private:
    std::string m_path;
    std::string m_procs; // its list of processes, which a process joins by writing to it
};
