#pragma once
#include "project/base/OutputLines.h"

#include <QStringList>
#include <mutex>

// Collects the output lines while it lives, in place of the output window (tests, tools).
class OutputLineRecorder {
public:
    OutputLineRecorder();
    QStringList Lines() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    ScopedOutputLineSink m_sink;
};
