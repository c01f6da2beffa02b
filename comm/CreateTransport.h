#pragma once
#include "comm/CommTimings.h"

#include <memory>

class CCommBase;
class CCommConfig;

// The unopened link the settings' connection type asks for (1 Ethernet, 2 USB, 3 serial), configured;
// null for any other type.
std::unique_ptr<CCommBase> CreateTransport(const CCommConfig& settings, const CommTimings& timings = CommTimings{});

// Sends the reset request to the PLC's USB device alone; false when there is none.
bool ResetUsbDevice();
