#pragma once
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The steps of one road, run in order: the first step that fails stops the road, and the failure names it.
class Road {
public:
    // Runs `step` unless the road has stopped; false once this or an earlier step failed.
    bool Step(const char* name, const std::function<void()>& step) {
        if (m_stopped)
            return false;
        ++m_number;
        {
            SCOPED_TRACE(testing::Message() << "step " << m_number << ": " << name);
            step();
        }
        if (FailedSinceStart()) {
            m_stopped = true;
            ADD_FAILURE() << "the road stopped at step " << m_number << ": " << name;
        }
        return !m_stopped;
    }

private:
    // Failures of this road only: a test may walk several roads, one per case of a table.
    bool FailedSinceStart() const {
        const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = m_firstResult; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).failed())
                return true;
        return false;
    }

    int m_firstResult = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    int m_number = 0;
    bool m_stopped = false;
};
