#pragma once
#include <cstdint>

// The waits of the PLC links that differ between builds, with the current build's values. Builds of older
// revisions hand their own values to the link objects.
struct CommTimings {
    // Ethernet reply wait per unit of the receive factor.
    uint32_t EthernetWaitUnitMs = 5000;
    // Pause between the reset-expansion-modules request and its reply.
    uint32_t ResetSlavesPauseMs = 1000;
    // Longest wait for a TCP connection to be accepted.
    uint32_t ConnectTimeoutMs = 5000;
};
