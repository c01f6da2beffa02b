/*
 * Decides which armed fault switches apply to a request. take() checks every switch with
 * matches(), lets a switch's skip count run down first, then collects it, counts down its
 * remaining uses and erases it once they reach zero. AppliedFaults::value returns the value of the
 * first collected switch of a kind.
 */
#include "tests/plcsim/FaultPlan.h"

namespace plcsim {

std::optional<int> AppliedFaults::value(FaultKind kind) const {
    for (const Fault& f : faults)
        if (f.kind == kind)
            return f.value;
    return std::nullopt;
}

namespace {

// A Command target never matches Modbus traffic and a ModbusFunction target never matches
// commands. The block and section filters apply to every target kind.
bool matches(const Fault& f, bool modbus, int code, int blockIndex, int section) {
    switch (f.target.kind) {
    case FaultTarget::Command:
        if (modbus || f.target.code != code)
            return false;
        break;
    case FaultTarget::ModbusFunction:
        if (!modbus || f.target.code != code)
            return false;
        break;
    case FaultTarget::AnyRequest:
        break;
    }
    if ((f.target.blockIndex >= 0 && blockIndex != f.target.blockIndex) ||
        (f.target.section >= 0 && section != f.target.section))
        return false;
    // A block refusal waits for its block rather than using itself up on the ones before it.
    if (f.kind == FaultKind::RefuseBlock)
        return blockIndex >= 0 && blockIndex == f.value;
    return true;
}

} // namespace

AppliedFaults FaultPlan::take(bool modbus, int code, int blockIndex, int section) {
    AppliedFaults applied;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        if (!matches(*it, modbus, code, blockIndex, section)) {
            ++it;
            continue;
        }
        // Each matching request uses one skip, and no later switch is affected by it.
        if (it->skip > 0) {
            --it->skip;
            ++it;
            continue;
        }
        applied.faults.append(*it);
        // A remaining count of 0 or less is never counted down, so the switch stays. A count of 2
        // applies to two requests and is then erased.
        if (it->remaining > 0 && --it->remaining == 0)
            it = m_faults.erase(it);
        else
            ++it;
    }
    return applied;
}

} // namespace plcsim
