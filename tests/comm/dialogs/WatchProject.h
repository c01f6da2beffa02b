#pragma once
#include "project/CModAddr.h"
#include "project/OnlineMonitor.h"

#include <map>
#include <tuple>
#include <vector>

class CProjectManager;

// An online monitor for grid tests: runs while `running` is set, gives the elements that have a value theirs
// (status 0) and records what it is asked and sent.
class FakeWatchMonitor : public OnlineMonitor {
public:
    bool IsRunning() const override { return running; }
    void WatchElement(CModAddr& element) override;
    void QueueWrite(const CModAddr& element) override { writes.push_back(element); }

    // The first four value bytes of the element (width, address, area, count), little-endian.
    void SetValue(int32_t width, uint16_t addr, uint16_t area, uint16_t count, uint32_t value);

    bool running = true;
    std::vector<CModAddr> asked;
    std::vector<CModAddr> writes;

private:
    std::map<std::tuple<int32_t, uint16_t, uint16_t, uint16_t>, uint32_t> m_values;
};

// Makes the shipped model QX3-32MT-E (X and Y octal and coils, M coils, T and C coils and holding registers, D
// holding registers) the project's model, with its catalogs and system symbols. False when it cannot.
bool LoadWatchModel(CProjectManager& project);
