#pragma once

// How many failed status reads in a row the online monitor bears before it reports the link lost: 100 until
// the first good cycle, then 50, or 49 when the last good cycle's data exchange failed.
class MonitorRetryBudget {
public:
    // Counts a failed status read; true when the budget is used up (and after every further failure).
    bool StatusFailed() { return --m_left <= 0; }
    // A cycle whose status read succeeded; `exchanged` tells whether its data exchange did too.
    void CycleDone(bool exchanged) { m_left = exchanged ? kAfterGoodCycle : kAfterGoodCycle - 1; }

private:
    static constexpr int kAtStart = 100;
    static constexpr int kAfterGoodCycle = 50;

    int m_left = kAtStart;
};
