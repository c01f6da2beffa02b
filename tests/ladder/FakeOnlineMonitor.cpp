/*
 * Answers watched elements from the value table, recording each request and storing found values
 * as four little-endian bytes.
 */
#include "FakeOnlineMonitor.h"

void FakeOnlineMonitor::WatchElement(CModAddr& element) {
    requests.push_back(element);
    const auto found = m_values.find({element.Area, element.Addr});
    if (found == m_values.end()) {
        element.Status = 1;
        return;
    }
    for (int i = 0; i < 4; ++i)
        element.Value[size_t(i)] = uint8_t(found->second >> (8 * i));
    element.Status = 0;
}
