// Run by a test as a user under a per-user task limit: takes every place for a task that the user has left, or as
// many as its argument says (itself among them), by starting child processes until no more start, writes "taken
// <count>" on its standard output, then holds them until its standard input ends. Refuses to run without a small limit.
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const long children = argc > 1 ? std::strtol(argv[1], nullptr, 10) - 1 : 1L << 30;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur > 128) {
        std::fputs("no small task limit\n", stderr);
        return 2;
    }
    int hold[2];
    if (::pipe(hold) != 0)
        return 1;
    int taken = 0;
    while (taken < children) {
        const pid_t child = ::fork();
        if (child < 0)
            break;
        if (child == 0) {
            // Ends when the taker has ended and the pipe is closed.
            char byte = 0;
            ::close(hold[1]);
            [[maybe_unused]] const auto read = ::read(hold[0], &byte, 1);
            ::_exit(0);
        }
        ++taken;
    }
    ::close(hold[0]);
    std::printf("taken %d\n", taken + 1);
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
