#pragma once

// The online monitor as the project document holds it: the document creates it with the project and destroys
// it last, and asks nothing else of it. The communication layer derives the real monitor from it.
class OnlineMonitor {
public:
    virtual ~OnlineMonitor() = default;
};
