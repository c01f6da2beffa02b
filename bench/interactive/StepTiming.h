#pragma once
#include <QObject>
#include <chrono>
#include <functional>
#include <vector>

class CProjectManager;
class RoadApp;

// What the steps of the interactive benchmark are timed with, in the benchmark's process and in the fresh
// processes it starts.
namespace StepTiming {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);
double Median(std::vector<double> values);

// The time the calling thread has run or waited for a core, from the kernel's scheduler statistics; zero where
// the kernel keeps none.
class ThreadBusyTime {
public:
    ThreadBusyTime();
    ~ThreadBusyTime();
    ThreadBusyTime(const ThreadBusyTime&) = delete;
    ThreadBusyTime& operator=(const ThreadBusyTime&) = delete;

    Clock::duration Now() const;

private:
    int m_file;
};

// The page faults the calling thread has taken that needed no disk read.
long ThreadMinorFaults();

// The bytes the allocator has committed.
double HeapInUse();

// The time of the last mouse release on a menu: a menu command starts with the click on its entry.
class MenuClickStamp : public QObject {
public:
    MenuClickStamp();
    ~MenuClickStamp() override;
    Clock::time_point Last() const { return m_last; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Clock::time_point m_last;
};

// From the build command's return to the end of the build: the longest time the window's event loop did not
// turn (a 1 ms timer's longest gap), and the longest part of such a gap the GUI thread ran or waited for a core.
// Part of a gap can be the system waking the sleeping thread late; the busy stretch leaves that out.
struct BuildStalls {
    double longestStall = 0;
    double longestBusy = 0;
};
// False when the build had not ended within minutes.
bool WatchBuild(CProjectManager& document, BuildStalls& stalls);

} // namespace StepTiming
