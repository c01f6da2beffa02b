#include "codegen/CRedirect.h"

#include "platform/TextCodec.h"
#include "platform/ThreadStart.h"

#include <QFile>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A file descriptor, closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }

    int Get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct Pipe {
    Fd read;
    Fd write;

    // Both ends close on exec: the child gets only what the spawn puts on its standard streams.
    bool Open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = Fd(fds[0]);
        write = Fd(fds[1]);
        return true;
    }
};

// Starts the program with standard input from /dev/null, output and error into the given pipe ends, default
// signal handling and an empty signal mask, in a new process group. The child's id, or -1.
pid_t Spawn(const QStringList& arguments, const QString& workingFolder, int outFd, int errFd) {
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingFolder);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

} // namespace

// One child: its pipes, the thread that reads them and calls the sinks, and the thread that waits for its end.
// Both threads are started before the child, and wait until it has started (Begin) or will not (Abandon). The
// child is reaped only when released, so its process id (and its group's) cannot be reused while Stop may still
// signal it.
class CRedirect::Child {
public:
    Child(CRedirect& owner, Fd out, Fd err, Pipe wake)
        : m_owner(owner), m_out(std::move(out)), m_err(std::move(err)), m_wake(std::move(wake)) {}

    // False when a thread could not be started; the child must then be abandoned.
    bool StartThreads() {
        m_waiter = TryStartThread([this] {
            if (AwaitBegin())
                AwaitExit();
        });
        if (!m_waiter.joinable())
            return false;
        m_reader = TryStartThread([this] {
            if (AwaitBegin())
                ReadStreams();
        });
        return m_reader.joinable();
    }
    // The child has started as `pid`: the threads go on.
    void Begin(pid_t pid) { Decide(pid); }
    // No child runs: the threads that started end without calling a sink.
    void Abandon() {
        Decide(-1);
        if (m_reader.joinable())
            m_reader.join();
        if (m_waiter.joinable())
            m_waiter.join();
    }

    // False after the time-out, or as soon as `stop` is requested.
    bool WaitFinished(Milliseconds timeout, std::stop_token stop = {}) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, stop, timeout, [this] { return m_finished; });
    }
    bool Finished() const {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }
    int ExitCode() const {
        std::lock_guard lock(m_mutex);
        return m_exitCode;
    }
    // From the start to the end of the child; up to now while it runs.
    std::chrono::nanoseconds RunTime() const {
        std::lock_guard lock(m_mutex);
        return (m_exited ? m_exitedAt : std::chrono::steady_clock::now()) - m_startedAt;
    }

    // The child's group, and the child itself in case it left the group.
    void Signal(int signal) const {
        ::kill(-m_pid, signal);
        ::kill(m_pid, signal);
    }

    // The reader leaves what is still unread, for pipes that something outside the group keeps open.
    void StopReading() {
        const char byte = 0;
        while (::write(m_wake.write.Get(), &byte, 1) < 0 && errno == EINTR) {
        }
    }

    // Joins both threads and reaps the child; the child must be ending.
    void Release() {
        m_reader.join();
        m_waiter.join();
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

private:
    void Decide(pid_t pid) {
        {
            std::lock_guard lock(m_mutex);
            m_pid = pid;
            m_decided = true;
        }
        m_changed.notify_all();
    }
    // Whether a child was started.
    bool AwaitBegin() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_decided; });
        return m_pid >= 0;
    }

    void ReadStreams() {
        std::array<char, 4096> buffer;
        std::array<pollfd, 3> polled{
            {{m_out.Get(), POLLIN, 0}, {m_err.Get(), POLLIN, 0}, {m_wake.read.Get(), POLLIN, 0}}};
        while (polled[0].fd >= 0 || polled[1].fd >= 0) {
            if (::poll(polled.data(), polled.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (polled[2].revents != 0)
                break;
            for (std::size_t stream = 0; stream < 2; ++stream) {
                if (polled[stream].fd < 0 || polled[stream].revents == 0)
                    continue;
                const ssize_t count = ::read(polled[stream].fd, buffer.data(), buffer.size());
                if (count > 0) {
                    const QByteArrayView chunk(buffer.data(), count);
                    stream == 0 ? m_owner.OnStdOut(chunk) : m_owner.OnStdErr(chunk);
                } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                    polled[stream].fd = -1; // end of this stream; poll skips it
                }
            }
        }
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_exited; });
        }
        m_owner.OnFinished();
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
    }

    void AwaitExit() {
        siginfo_t info{};
        int result;
        do {
            result = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
        } while (result < 0 && errno == EINTR);
        int code = -1;
        if (result == 0)
            code = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
        {
            std::lock_guard lock(m_mutex);
            m_exitedAt = std::chrono::steady_clock::now();
            m_exited = true;
            m_exitCode = code;
        }
        m_changed.notify_all();
    }

    CRedirect& m_owner;
    pid_t m_pid = -1; // set once, by Begin or Abandon, before the threads read it
    Fd m_out;
    Fd m_err;
    Pipe m_wake;
    std::jthread m_waiter;
    std::jthread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_decided = false;
    bool m_exited = false;
    bool m_finished = false;
    int m_exitCode = -1;
    const std::chrono::steady_clock::time_point m_startedAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_exitedAt;
};

CRedirect::CRedirect() = default;

CRedirect::~CRedirect() {
    Stop();
}

int CRedirect::Run(const QStringList& arguments, const QString& workingFolder) {
    Stop();
    m_exitCode = -1;
    Pipe out;
    Pipe err;
    Pipe wake;
    pid_t pid = -1;
    std::unique_ptr<Child> child;
    if (!arguments.isEmpty() && out.Open() && err.Open() && wake.Open()) {
        const int outFd = out.write.Get();
        const int errFd = err.write.Get();
        child = std::make_unique<Child>(*this, std::move(out.read), std::move(err.read), std::move(wake));
        // A child that no thread could serve is not started.
        if (child->StartThreads())
            pid = Spawn(arguments, workingFolder, outFd, errFd);
    }
    const QString commandLine = arguments.join(u' ');
    if (pid < 0) {
        if (child)
            child->Abandon();
        OnStdOut(TextCodec::ToOem(QStringLiteral("Unable to start %1\n").arg(commandLine)));
        OnFinished();
        return 0;
    }
    // Only the child holds the writing ends now, so the streams end when it (and its own children) end.
    out.write.Close();
    err.write.Close();
    m_child = std::move(child);
    OnStarted(commandLine);
    m_child->Begin(pid);
    return 1;
}

bool CRedirect::Wait(Milliseconds timeout) {
    return m_child && m_child->WaitFinished(timeout, m_stop);
}

bool CRedirect::IsRunning() const {
    return m_child && !m_child->Finished();
}

int CRedirect::ExitCode() const {
    return m_child && m_child->Finished() ? m_child->ExitCode() : m_exitCode;
}

void CRedirect::Stop() {
    if (!m_child)
        return;
    Child& child = *m_child;
    if (!child.Finished()) {
        child.Signal(SIGTERM);
        if (!child.WaitFinished(m_stopGrace)) {
            child.Signal(SIGKILL);
            if (!child.WaitFinished(m_stopGrace))
                child.StopReading();
        }
    }
    child.Release();
    m_exitCode = child.ExitCode();
    m_releasedChildTime += child.RunTime();
    m_child.reset();
}

std::chrono::nanoseconds CRedirect::ChildTime() const {
    return m_releasedChildTime + (m_child ? m_child->RunTime() : std::chrono::nanoseconds(0));
}

void CRedirect::OnStarted(const QString&) {}

void CRedirect::OnStdOut(QByteArrayView) {}

void CRedirect::OnStdErr(QByteArrayView) {}

void CRedirect::OnFinished() {}
