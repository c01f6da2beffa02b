#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <stop_token>

// Runs one external program with its standard output and error read through pipes, hands what it writes to the
// sinks as it arrives and stops it. Each runner keeps its own state, so runners run side by side; one runner
// holds one child at a time.
//
// The sinks run on one reading thread of the runner, one call at a time (OnStarted, and the sinks of a start that
// failed, on the caller's): every chunk of a stream arrives whole and in order, and OnFinished comes once per Run
// after the last chunk. A derived class whose sinks use its own members calls Stop() in its destructor, before those
// members go.
class CRedirect {
public:
    using Milliseconds = std::chrono::milliseconds;
    // How long Stop lets a child end on SIGTERM before it kills the child's process group.
    static constexpr Milliseconds kDefaultStopGrace{500};

    CRedirect();
    virtual ~CRedirect();
    CRedirect(const CRedirect&) = delete;
    CRedirect& operator=(const CRedirect&) = delete;

    // Starts the program arguments[0] with the other arguments (never through a shell) in `workingFolder`, with
    // standard input at end of file and in a process group of its own, and returns 1. A child of an earlier Run
    // is stopped first. When the program cannot be started, or the threads that serve it cannot (the program is
    // not started then), "Unable to start %s\n" with the command line goes to OnStdOut, then OnFinished, and the
    // result is 0.
    int Run(const QStringList& arguments, const QString& workingFolder);

    // Waits until the child has ended and all it wrote has been handed to the sinks (OnFinished has returned).
    // False when the time-out passed first, when a stop was requested (SetStopToken), or when nothing was started.
    bool Wait(Milliseconds timeout);
    // A request from another thread that ends every Wait at once, as if its time-out had passed: the caller then
    // stops the child. Set only between runs; none at construction.
    void SetStopToken(std::stop_token stop) { m_stop = std::move(stop); }
    bool StopRequested() const { return m_stop.stop_requested(); }
    // A child was started and has not finished yet.
    bool IsRunning() const;
    // The finished child's exit code, or 128 plus the number of the signal that ended it; -1 before that. Kept
    // until the next Run.
    int ExitCode() const;

    // Ends the run: returns at once when the child has finished; otherwise sends SIGTERM to its process group
    // (the child's own children too) and SIGKILL when the group has not ended within the grace time. Reading
    // stops and the child is released. Does nothing when no child was started.
    void Stop();
    void SetStopGrace(Milliseconds grace) { m_stopGrace = grace; }
    // The time the runner's children ran, from each start to its end, over every Run so far.
    std::chrono::nanoseconds ChildTime() const;

protected:
    // After a successful start, on the caller's thread, before any chunk arrives.
    virtual void OnStarted(const QString& commandLine);
    virtual void OnStdOut(QByteArrayView chunk);
    virtual void OnStdErr(QByteArrayView chunk);
    virtual void OnFinished();

private:
    class Child;

    std::unique_ptr<Child> m_child;
    int m_exitCode = -1; // of the child released last
    std::chrono::nanoseconds m_releasedChildTime{0};
    Milliseconds m_stopGrace = kDefaultStopGrace;
    std::stop_token m_stop;
};
