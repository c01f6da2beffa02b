/*
 * Ends the program by SIGTERM while the simulated PLC holds a reply, then times the span from the
 * reply's release to the program's exit.
 */
#include "tests/shell/HeldDownloadEnd.h"

#include "tests/plcsim/Simulator.h"
#include "tests/shell/FrameDriverLink.h"

#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <csignal>

qint64 EndsAfterTheHeldDownload(FrameDriverLink& driver, QProcess& program, plcsim::Simulator& plc) {
    ::kill(pid_t(program.processId()), SIGTERM);
    // Two successful reports with the process still running show the signal did not end it early;
    // otherwise the result is -1.
    if (!driver.Report() || !driver.Report() || program.state() != QProcess::Running)
        return -1;
    QElapsedTimer took;
    took.start();
    plc.releaseHeldReplies();
    return program.waitForFinished(int(std::chrono::milliseconds(FrameDriverLink::kGuard).count())) ? took.elapsed()
                                                                                                    : -1;
}
