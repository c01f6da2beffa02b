// A child program for the runner tests. Each argument is one step, done in order:
//   out=<hex>      write these bytes to standard output in one write
//   err=<hex>      the same on standard error
//   wait=<fifo>    read one byte from the FIFO: the test's signal to go on
//   pid            write "pid <own id>\n" to standard output
//   cwd            write the working folder and "\n" to standard output
//   stdin          write "stdin eof\n" when standard input is at end of file
//   noterm         ignore SIGTERM from here on
//   grandchild     start a child that ignores SIGTERM, writes "grandchild <id>\n" and waits for ever
//   hang           ignore SIGTERM and wait for ever
//   exit=<n>       end with status n
// Without an exit step the program ends with status 0.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            std::exit(90);
        done += static_cast<std::size_t>(written);
    }
}

std::string FromHex(const char* hex) {
    std::string bytes;
    for (; hex[0] != '\0' && hex[1] != '\0'; hex += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex, 2), nullptr, 16));
    return bytes;
}

void WaitForever() {
    std::signal(SIGTERM, SIG_IGN);
    for (;;)
        pause();
}

void AwaitSignalFrom(const char* fifo) {
    const int fd = open(fifo, O_RDONLY);
    char byte = 0;
    if (fd < 0 || read(fd, &byte, 1) != 1)
        std::exit(91);
    close(fd);
}

bool Starts(const char* argument, const char* prefix, const char** rest) {
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(argument, prefix, length) != 0)
        return false;
    *rest = argument + length;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (Starts(argv[i], "out=", &value)) {
            WriteAll(STDOUT_FILENO, FromHex(value));
        } else if (Starts(argv[i], "err=", &value)) {
            WriteAll(STDERR_FILENO, FromHex(value));
        } else if (Starts(argv[i], "wait=", &value)) {
            AwaitSignalFrom(value);
        } else if (Starts(argv[i], "exit=", &value)) {
            return std::atoi(value);
        } else if (std::strcmp(argv[i], "pid") == 0) {
            WriteAll(STDOUT_FILENO, "pid " + std::to_string(getpid()) + "\n");
        } else if (std::strcmp(argv[i], "cwd") == 0) {
            char folder[4096];
            WriteAll(STDOUT_FILENO, std::string(getcwd(folder, sizeof folder) ? folder : "?") + "\n");
        } else if (std::strcmp(argv[i], "stdin") == 0) {
            char byte = 0;
            if (read(STDIN_FILENO, &byte, 1) == 0)
                WriteAll(STDOUT_FILENO, "stdin eof\n");
        } else if (std::strcmp(argv[i], "grandchild") == 0) {
            const pid_t pid = fork();
            if (pid == 0) {
                std::signal(SIGTERM, SIG_IGN);
                WriteAll(STDOUT_FILENO, "grandchild " + std::to_string(getpid()) + "\n");
                WaitForever();
            }
            if (pid < 0)
                return 92;
        } else if (std::strcmp(argv[i], "noterm") == 0) {
            std::signal(SIGTERM, SIG_IGN);
        } else if (std::strcmp(argv[i], "hang") == 0) {
            WaitForever();
        } else {
            return 93;
        }
    }
    return 0;
}
