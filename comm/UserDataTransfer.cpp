/*
 * Runs one data tool over its elements on its own CQVCommTool link, in three steps. Open connects
 * and confirms that PLC information can be read. Run passes each element to the caller's step and
 * counts progress in atomics that another thread may read. Close disconnects, and it is still
 * needed after a failed Run.
 */
#include "comm/UserDataTransfer.h"

#include "comm/CCommConfig.h"
#include "comm/ConnectionFailureBox.h"
#include "platform/PromptPort.h"

namespace {
constexpr int kNoPlcInformationText = 773;
}

UserDataTransfer::UserDataTransfer(std::vector<UserDataElement> elements, const CommTimings& timings)
    : m_elements(std::move(elements)), m_link(timings) {}

bool UserDataTransfer::Open(const CCommConfig& settings, const LinkFailure& failure) {
    if (!m_link.Connect(settings)) {
        failure(settings.ConnectionType);
        return false;
    }
    PlcInfo info;
    // The information is only checked for, then discarded; the link is closed again when it cannot
    // be read.
    if (!m_link.GetPlcInfo(info)) {
        PromptPort::MessageBox(kNoPlcInformationText, MB_OK | MB_ICONERROR);
        m_link.Disconnect();
        return false;
    }
    return true;
}

bool UserDataTransfer::Run(const ElementStep& step) {
    m_progress = 0;
    m_failed = false;
    for (UserDataElement& element : m_elements) {
        // Raised before the step, so it counts elements started: three elements that all succeed
        // leave it at 3, equal to Total().
        m_progress.fetch_add(1);
        if (const int failure = step(m_link, element); failure != 0) {
            PromptPort::MessageBox(failure, MB_OK | MB_ICONERROR);
            m_failed = true;
            // The link stays connected here, so Close must still follow.
            m_progress = -1;
            return false;
        }
    }
    return true;
}

void UserDataTransfer::Close() {
    m_link.Disconnect();
}

void UserDataTransfer::ShowToolLinkFailure(int connectionType) {
    ShowConnectionFailure(connectionType);
}
