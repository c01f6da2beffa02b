/*
 * Makes a FIFO in a temporary folder and checks that a read on it returns without blocking. A
 * watchdog thread frees a stuck reader by repeatedly opening and closing the writing end.
 */
#include "tests/support/Fifo.h"

#include <QFile>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

Fifo::Fifo() {
    EXPECT_TRUE(m_folder.isValid());
    EXPECT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
}

bool Fifo::ReturnsWithoutWaiting(const std::function<void()>& read) const {
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // done is set under the mutex before the notify, so the predicate sees it even when the
        // notify comes before this wait begins.
        if (returned.wait_for(lock, std::chrono::seconds(30), [&] { return done; }))
            return;
        released = true;
        // Keeps opening the writing end until the reader has let go of the FIFO.
        while (!returned.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) {
            // O_NONBLOCK keeps the watchdog itself from blocking when no reader has the FIFO open.
            const int fd = ::open(QFile::encodeName(Path()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    read();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_all();
    watchdog.join();
    return !released;
}
