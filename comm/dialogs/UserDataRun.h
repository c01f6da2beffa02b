#pragma once
#include "comm/CCommConfig.h"
#include "comm/LinkTurn.h"
#include "comm/UserDataTransfer.h"

#include <functional>
#include <memory>
#include <vector>

class CPlcMonitor;
class QWidget;
class ResourceLibrary;

// The course every PLC data tool and the write-back share, in one turn on the PLC link: a running monitor is
// stopped, the link opened on a worker, the elements handled on a worker under the progress box, and after a run
// without failure the monitor started again and the success text shown. After a failure the monitor stays off.
class UserDataRun {
public:
    struct Texts {
        int caption; // of the progress box
        int done;    // after a run without failure
    };

    // `monitor` may be null (no one to take turns with).
    UserDataRun(ResourceLibrary& resources, CPlcMonitor* monitor, const CommTimings& timings = CommTimings{});
    ~UserDataRun();

    // Takes the turn on the link, which stops a running monitor, and opens the link with fresh settings on a
    // worker while the GUI thread paints. A link that does not open is told to `failure`; a worker that cannot be
    // started for it, with the message that the work could not start. False when the link did not open.
    bool Open(std::vector<UserDataElement> elements, const UserDataTransfer::LinkFailure& failure);
    // After Open: handles the elements on a worker under the progress box, runs `finish` on that worker after
    // them (may be empty), closes the link, then restarts the monitor and shows the success text, unless an
    // element failed. A worker that cannot be started fails the run before any element, with the message that the
    // work could not start. True without failure.
    bool Transfer(const Texts& texts, const UserDataTransfer::ElementStep& step, const std::function<void()>& finish,
                  QWidget* parent);

    bool IsOpen() const { return m_transfer != nullptr; }

private:
    ResourceLibrary& m_resources;
    CPlcMonitor* m_monitor;
    CommTimings m_timings;
    LinkTurn m_turn;
    std::unique_ptr<UserDataTransfer> m_transfer;
};
