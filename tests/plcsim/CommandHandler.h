#pragma once

#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/Reply.h"
#include "tests/plcsim/RequestLog.h"

#include <optional>

namespace plcsim {

// Answers command frames (codes 1-4, 8-10, 0x10-0x14) from a PlcState and applies their effects.
// The frame reaching it has a valid length, checksum and station.
class CommandHandler {
public:
    explicit CommandHandler(PlcState& state) : m_state(state) {}

    Reply handle(const QByteArray& frame, Link link, const AppliedFaults& faults);

    // The section type of the download under way between its begin and end request, else -1.
    int downloadSection() const { return m_download ? m_download->section.type : -1; }

    // Largest download block payload a link carries: its largest frame minus 8.
    static int maxBlockBytes(Link link) { return link == Link::Pty ? 232 : 56; }

private:
    struct Outcome {
        QByteArray payload; // status first, except for upload blocks
        Reply::Restart restart = Reply::NoRestart;
        std::uint16_t version = 0;
        bool answered = true; // unknown codes get nothing
    };

    // A section between its begin and end request.
    struct Download {
        ReceivedSection section;
        int nextBlock = 0;
        std::uint32_t sum = 0;
    };

    Outcome dispatch(const QByteArray& frame, Link link, const AppliedFaults& faults);
    Outcome info() const;
    Outcome modules() const;
    Outcome text();
    Outcome beginDownload(const QByteArray& frame);
    Outcome downloadBlock(const QByteArray& frame, Link link);
    Outcome endDownload();
    Outcome beginUpload(const QByteArray& frame) const;
    Outcome uploadBlock(const QByteArray& frame, const AppliedFaults& faults) const;
    void keepSection(const ReceivedSection& section, Outcome& outcome);
    bool running() const { return m_state.mode == 1 && m_state.runState == 0; }
    int uploadBlockCount() const;

    PlcState& m_state;
    std::optional<Download> m_download;
};

} // namespace plcsim
