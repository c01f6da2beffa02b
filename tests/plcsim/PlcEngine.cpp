/*
 * Runs one request through the simulated PLC. decode pulls the logged fields from the raw bytes.
 * handle checks the frame and its station, asks the fault plan for the faults of an accepted
 * request, and lets the command or Modbus handler answer. spoil then alters that answer as the
 * faults demand. Every call to handle appends exactly one log entry, including for rejected
 * frames.
 */
#include "tests/plcsim/PlcEngine.h"

#include "tests/plcsim/Checksums.h"
#include "tests/plcsim/FrameBuilder.h"

namespace plcsim {

namespace {

std::uint8_t byteAt(const QByteArray& frame, int at) {
    return static_cast<std::uint8_t>(frame.at(at));
}

// After a reply byte is altered, the checksum is rebuilt so that only the intended fault shows.
// Modbus drops its two CRC bytes and appends a fresh CRC; command frames go through
// resealCommandFrame.
void reseal(QByteArray& frame, bool modbus) {
    if (modbus)
        frame = withCrc(frame.left(frame.size() - 2));
    else
        resealCommandFrame(frame);
}

} // namespace

PlcEngine::PlcEngine(PlcState& state, FaultPlan& faults, RequestLog& log)
    : m_state(state), m_faults(faults), m_log(log), m_commands(state), m_modbus(state.modbus) {}

bool PlcEngine::isCommandFrame(const QByteArray& frame) {
    // Anything without the mark at byte 1 counts as Modbus, including empty and one-byte frames.
    return frame.size() >= 2 && byteAt(frame, 1) == kFrameMark;
}

bool PlcEngine::validCommand(const QByteArray& frame) const {
    // Needs at least six bytes, a little-endian length field at offset 2 equal to the frame size,
    // and a last byte equal to sum8 of all bytes before it.
    return frame.size() >= 6 && le16(frame, 2) == frame.size() &&
           sum8(frame.left(frame.size() - 1)) == byteAt(frame, frame.size() - 1);
}

void PlcEngine::decode(const QByteArray& frame, LoggedRequest& entry) const {
    entry.modbus = !isCommandFrame(frame);
    // Fields the frame is too short for keep their -1 defaults; an empty frame logs station -1.
    entry.station = frame.isEmpty() ? -1 : byteAt(frame, 0);
    if (entry.modbus) {
        if (frame.size() < 6)
            return;
        entry.code = byteAt(frame, 1);
        entry.address = be16(frame, 2);
        // Functions 5 and 6 carry a value at offset 4, not a quantity, so they log quantity 1.
        entry.quantity = (entry.code == 5 || entry.code == 6) ? 1 : be16(frame, 4);
        return;
    }
    if (frame.size() < 6)
        return;
    entry.code = byteAt(frame, 4);
    // Eight bytes are needed: the code at 4, the two index bytes at 5 and 6, and the checksum.
    if ((entry.code == 0x11 || entry.code == 0x14) && frame.size() >= 8)
        entry.blockIndex = le16(frame, 5);
    if (entry.code == 0x10 && frame.size() >= 7)
        entry.sectionType = byteAt(frame, 5);
}

Reply PlcEngine::handle(const QByteArray& frame, Link link, qint64 atMs) {
    LoggedRequest entry;
    entry.link = link;
    entry.atMs = atMs;
    entry.raw = frame;
    decode(frame, entry);

    const bool modbus = entry.modbus;
    // Modbus needs station, function and two CRC bytes before the CRC can be checked.
    const bool valid = modbus ? frame.size() >= 4 && crcHolds(frame) : validCommand(frame);
    int station = kNetworkStation;
    // The pseudo-terminal answers at the configurable serial station; network links use fixed
    // stations that differ for Modbus and command frames.
    if (link == Link::Pty)
        station = m_state.serialStation;
    else if (modbus)
        station = kNetworkModbusStation;

    Reply reply;
    if (!valid || entry.station != station) {
        // A bad frame is Malformed whatever its station; a good frame for another station is
        // Ignored. Neither gets a reply, and the fault plan is not asked.
        entry.outcome = valid ? LoggedRequest::Ignored : LoggedRequest::Malformed;
        m_log.append(entry);
        return reply;
    }
    int section = -1;
    // Faults can target a section: code 0x10 names it in the frame, while 0x11 and 0x12 use the
    // section the command handler is currently receiving.
    if (!modbus && entry.code == 0x10)
        section = entry.sectionType;
    else if (!modbus && (entry.code == 0x11 || entry.code == 0x12))
        section = m_commands.downloadSection();
    const AppliedFaults faults = m_faults.take(modbus, entry.code, entry.blockIndex, section);
    if (modbus)
        reply.frame = m_modbus.handle(frame, faults);
    else
        reply = m_commands.handle(frame, link, faults);
    spoil(reply, modbus, faults, station);
    // Set after spoil, so NoReply and Drop faults log Unanswered.
    entry.outcome = reply.frame.isEmpty() ? LoggedRequest::Unanswered : LoggedRequest::Answered;
    m_log.append(entry);
    return reply;
}

void PlcEngine::spoil(Reply& reply, bool modbus, const AppliedFaults& faults, int station) const {
    // Both faults empty the frame; only Drop also tells the link to close the connection.
    if (faults.has(FaultKind::NoReply) || faults.has(FaultKind::Drop)) {
        reply.frame.clear();
        reply.drop = faults.has(FaultKind::Drop);
        return;
    }
    QByteArray& f = reply.frame;
    const bool bare = modbus && faults.has(FaultKind::BareFfFf);
    // A bare Modbus fault keeps the handler's frame as it is. An empty frame or a bare fault also
    // skips every later fault, including noise, delay and hold.
    if (f.isEmpty() || bare)
        return;
    if (faults.has(FaultKind::WrongEcho)) {
        // The echoed byte is the function code for Modbus and the command code for command frames.
        const int at = modbus ? 1 : 4;
        f[at] = static_cast<char>(f.at(at) + 1);
        reseal(f, modbus);
    }
    if (const auto value = faults.value(FaultKind::WrongStation)) {
        // The reply always shows a wrong station: with station 1, a value of 1 becomes 2 and a
        // value of 7 stays 7.
        f[0] = static_cast<char>(*value != station ? *value : station + 1);
        reseal(f, modbus);
    }
    // Applied after any reseal so the damage survives. It inverts the first CRC byte for Modbus,
    // or the sum byte for command frames.
    if (faults.has(FaultKind::BadChecksum))
        f[f.size() - (modbus ? 2 : 1)] = static_cast<char>(~f.at(f.size() - (modbus ? 2 : 1)));
    if (const auto count = faults.value(FaultKind::Noise))
        reply.noise = QByteArray(*count > 0 ? *count : 3, '\0');
    if (const auto gap = faults.value(FaultKind::SplitReply))
        reply.splitGapMs = *gap > 0 ? *gap : 20;
    if (const auto delay = faults.value(FaultKind::Delay))
        reply.delayMs = *delay;
    reply.held = faults.has(FaultKind::Hold);
}

} // namespace plcsim
