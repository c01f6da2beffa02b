#pragma once
#include "project/CModAddr.h"
#include "project/OnlineMonitor.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The online monitor of drawing tests: runs while `running` is set, answers every watched element from a
// table of values by Modbus area and address, and records the requests and writes it gets.
class FakeOnlineMonitor : public OnlineMonitor {
public:
    bool IsRunning() const override { return running; }
    // An element with a value gets it and status 0; any other stays unread (status 1).
    void WatchElement(CModAddr& element) override;
    void QueueWrite(const CModAddr& element) override { writes.push_back(element); }

    // The first four value bytes, little-endian.
    void SetValue(uint16_t area, uint16_t addr, uint32_t value) { m_values[{area, addr}] = value; }

    bool running = false;
    std::vector<CModAddr> requests;
    std::vector<CModAddr> writes;

private:
    std::map<std::pair<uint16_t, uint16_t>, uint32_t> m_values;
};
