#pragma once
#include "comm/CQVCommTool.h"
#include "comm/CommTimings.h"
#include "comm/UserDataElement.h"

#include <atomic>
#include <functional>
#include <vector>

class CCommConfig;

// One run of a PLC data tool (read, clear or write-back) over its element list, on a link of its own. Open, Run
// and Close belong to one worker thread at a time; the GUI thread only reads the progress.
class UserDataTransfer {
public:
    // Tells that the link of this connection type could not be opened: the tools and the main frame word it
    // differently. Callable from a worker.
    using LinkFailure = std::function<void(int connectionType)>;
    // Handles one element on the link: 0, or the text that reports its failure.
    using ElementStep = std::function<int(CQVCommTool&, UserDataElement&)>;

    explicit UserDataTransfer(std::vector<UserDataElement> elements, const CommTimings& timings = CommTimings{});

    const std::vector<UserDataElement>& Elements() const { return m_elements; }
    int Total() const { return static_cast<int>(m_elements.size()); }
    // Elements started so far; -1 once one failed.
    int Progress() const { return m_progress.load(); }
    bool Failed() const { return m_failed.load(); }

    // Connects and reads the PLC information; a link that does not open is told to `failure`, information that
    // does not come shows string 773 and closes the link. False when the link is not ready.
    bool Open(const CCommConfig& settings, const LinkFailure& failure);
    // Each element in list order, the progress raised as it starts. The first failure shows its text with the
    // error icon, sets the progress to -1 and ends the run with false; the elements before stay handled.
    bool Run(const ElementStep& step);
    void Close();

    // The data tools' wording: the connection-failure message of the monitor.
    static void ShowToolLinkFailure(int connectionType);

private:
    std::vector<UserDataElement> m_elements;
    CQVCommTool m_link;
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_failed{false};
};
