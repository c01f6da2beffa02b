#pragma once
#include "variant/VariantTraits.h"

#include <cstdint>

// The waits of the PLC links. The two that differ between builds default to the running build's values.
struct CommTimings {
    // Ethernet reply wait per unit of the receive factor.
    uint32_t EthernetWaitUnitMs = VariantTraits::Active().EthernetWaitUnitMs;
    // Pause between the reset-expansion-modules request and its reply.
    uint32_t ResetSlavesPauseMs = VariantTraits::Active().ResetSlavesPauseMs;
    // Longest wait for a TCP connection to be accepted.
    uint32_t ConnectTimeoutMs = 5000;

    // The timings of a given build.
    static CommTimings Of(const VariantTraits& traits) {
        CommTimings timings;
        timings.EthernetWaitUnitMs = traits.EthernetWaitUnitMs;
        timings.ResetSlavesPauseMs = traits.ResetSlavesPauseMs;
        return timings;
    }
};
