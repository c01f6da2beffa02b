#pragma once
#include <QString>
#include <functional>

// Build messages go to one output list. The shell installs the sink that shows them; until then (and in
// programs without an output window) lines are dropped.

using OutputLineSink = std::function<void(const QString& line)>;

// Hands one line to the installed sink on the GUI thread. Another thread does not wait: its lines queue in the
// order sent and the GUI thread takes them in batches, each line in turn to the sink installed then. A line
// the GUI thread adds goes after the lines queued before it.
void AddOutputLine(const QString& text);

// On the GUI thread: hands the lines other threads queued to the sink now, for a caller that has seen the
// sending thread finish. Elsewhere it does nothing.
void DeliverQueuedOutputLines();

// Installs a sink (an empty one removes it) and returns the one installed before. On the GUI thread the lines
// queued so far go to the sink they were sent to, before it is replaced.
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
