#pragma once

#include <QByteArray>
#include <cstdint>

namespace plcsim {

// What the simulator sends back for one request and what the link does around it.
struct Reply {
    enum Restart { NoRestart, IntoBootLoader, AfterSystemUpdate };

    QByteArray frame; // empty: nothing is sent
    QByteArray noise; // stray bytes sent before the frame
    int delayMs = 0;
    bool held = false; // sent when the test releases it
    int splitGapMs = -1; // 0 or more: the frame goes out in two writes this far apart
    bool drop = false;   // close the connection instead of answering
    Restart restart = NoRestart;
    std::uint16_t versionAfterRestart = 0;
};

} // namespace plcsim
