#pragma once
#include <QString>
#include <functional>

// Build messages go to one output list. The shell installs the sink that shows them; until then (and in
// programs without an output window) lines are dropped.

using OutputLineSink = std::function<void(const QString& line)>;

// Hands one line to the installed sink on the GUI thread. From another thread the caller waits until the
// sink has taken the line, so each thread's lines arrive one at a time and in the order sent.
void AddOutputLine(const QString& text);

// Installs a sink (an empty one removes it) and returns the one installed before.
OutputLineSink SetOutputLineSink(OutputLineSink sink);

// Installs a sink for the lifetime of the object and puts the previous one back after.
class ScopedOutputLineSink {
public:
    explicit ScopedOutputLineSink(OutputLineSink sink);
    ~ScopedOutputLineSink();
    ScopedOutputLineSink(const ScopedOutputLineSink&) = delete;
    ScopedOutputLineSink& operator=(const ScopedOutputLineSink&) = delete;

private:
    OutputLineSink m_previous;
};
