// Preloaded into a started program by a test (LD_PRELOAD) when TESSARO_THREAD_REFUSAL names a file: from the
// moment that file exists, every start of a thread or a process fails as under a full task limit (EAGAIN), and
// the threads of Qt's pool find their idle waits over at once, as after a long idle time. Before that the
// program runs as it would.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>
#include <spawn.h>
#include <unistd.h>

namespace {

bool Refusing() {
    static const char* const trigger = ::getenv("TESSARO_THREAD_REFUSAL");
    return trigger != nullptr && ::access(trigger, F_OK) == 0;
}

// The threads Qt's pool starts are named so.
bool InQtPool() {
    char name[16] = {};
    return ::pthread_getname_np(::pthread_self(), name, sizeof name) == 0 && std::strcmp(name, "Thread (pooled)") == 0;
}

template <class Function> Function Next(const char* name, const char* version = nullptr) {
    void* const symbol = version ? ::dlvsym(RTLD_NEXT, name, version) : ::dlsym(RTLD_NEXT, name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*body)(void*), void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create next = Next<Create>("pthread_create", "GLIBC_2.34");
    if (Refusing())
        return EAGAIN;
    return next(thread, attributes, body, argument);
}

pid_t fork() {
    using Fork = pid_t (*)();
    static const Fork next = Next<Fork>("fork");
    if (Refusing()) {
        errno = EAGAIN;
        return -1;
    }
    return next();
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                          char* const[], char* const[]);
    static const Spawn next = Next<Spawn>("posix_spawn", "GLIBC_2.15");
    if (Refusing())
        return EAGAIN;
    return next(pid, path, actions, attributes, argv, envp);
}

int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* deadline) {
    using Wait = int (*)(pthread_cond_t*, pthread_mutex_t*, const timespec*);
    static const Wait next = Next<Wait>("pthread_cond_timedwait", "GLIBC_2.3.2");
    if (Refusing() && InQtPool())
        return ETIMEDOUT;
    return next(condition, mutex, deadline);
}

int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                           const timespec* deadline) {
    using Wait = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
    static const Wait next = Next<Wait>("pthread_cond_clockwait", "GLIBC_2.34");
    if (Refusing() && InQtPool())
        return ETIMEDOUT;
    return next(condition, mutex, clock, deadline);
}

} // extern "C"
