#pragma once
#include <QtGlobal>

class FrameDriverLink;
class QProcess;
namespace plcsim {
class Simulator;
}

// SIGTERM to a program whose download the simulated PLC holds, a reply held back: the program takes the request (two
// turns of its driver) and still runs; once the PLC lets the reply go, it finishes the download and ends. The
// milliseconds from the reply's release to the end; -1 when the program ended before the release or did not end
// within the driver's guard.
qint64 EndsAfterTheHeldDownload(FrameDriverLink& driver, QProcess& program, plcsim::Simulator& plc);
