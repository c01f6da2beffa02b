/*
 * Implements the timing helpers: milliseconds from clock durations, medians, the calling thread's
 * scheduler time and minor faults, the heap size, a stamp of menu clicks and the build watcher.
 * WatchBuild turns the event loop with a 1 ms precise timer until the document reports no build
 * running, and compares each tick's wall time and thread busy time with the previous tick's to
 * keep the largest gaps. ThreadBusyTime holds one file open for its lifetime and rereads it on
 * every call.
 */
#include "StepTiming.h"

#include "project/CProjectManager.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeapMemory.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace StepTiming {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The copy is sorted, not the caller's values; empty gives 0. For example {1, 4, 2, 3} sorts to
// {1, 2, 3, 4}, middle is 2, so the result is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

ThreadBusyTime::ThreadBusyTime() : m_file(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}

ThreadBusyTime::~ThreadBusyTime() {
    if (m_file >= 0)
        close(m_file);
}

Clock::duration ThreadBusyTime::Now() const {
    char text[96] = {};
    // Reading at offset 0 gets fresh figures without a seek; one byte is kept back so the text
    // stays terminated. A failed open or read gives zero.
    if (m_file < 0 || pread(m_file, text, sizeof text - 1, 0) <= 0)
        return {};
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2)
        return {};
    // The first two fields, both in nanoseconds, are summed.
    return std::chrono::nanoseconds(running + waiting);
}

long ThreadMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

double HeapInUse() {
    return double(HeapCommittedBytes());
}

MenuClickStamp::MenuClickStamp() {
    qApp->installEventFilter(this);
}

MenuClickStamp::~MenuClickStamp() {
    qApp->removeEventFilter(this);
}

bool MenuClickStamp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QMenu*>(watched))
        m_last = Clock::now();
    // Returning false lets the release reach the menu, so the command still runs.
    return false;
}

bool WatchBuild(CProjectManager& document, BuildStalls& stalls) {
    const ThreadBusyTime busyTime;
    Clock::time_point last = Clock::now();
    Clock::duration lastBusy = busyTime.Now();
    Clock::duration longest{};
    Clock::duration longestBusy{};
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        const Clock::duration busy = busyTime.Now();
        // Each tick keeps the wall time since the last tick and the growth of busy time over the
        // same gap.
        longest = std::max(longest, now - last);
        longestBusy = std::max(longestBusy, busy - lastBusy);
        last = now;
        lastBusy = busy;
    });
    ticks.start(1);
    // Gives up after 20 minutes, and WatchBuild then answers false.
    const bool ended = ProcessEventsUntil([&] { return !document.IsBuildRunning(); }, std::chrono::minutes(20));
    ticks.stop();
    stalls.longestStall = Ms(longest);
    stalls.longestBusy = Ms(longestBusy);
    return ended;
}

} // namespace StepTiming
