#pragma once

class CModAddr;

// The online monitor as the project document holds it: the document creates it with the project and destroys
// it last. The communication layer derives the real monitor from it; this one never runs. Every call comes
// from the GUI thread.
class OnlineMonitor {
public:
    virtual ~OnlineMonitor() = default;

    virtual bool IsRunning() const { return false; }
    // Keeps the element (width, address, area, count) on the watch list and copies the last value and status
    // read for it into the record; an element seen for the first time has no value yet (status 1).
    virtual void WatchElement(CModAddr& element) { (void)element; }
    // Writes the record's value to the element at the next monitor cycle.
    virtual void QueueWrite(const CModAddr& element) { (void)element; }
};
