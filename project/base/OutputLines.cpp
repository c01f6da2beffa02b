#include "project/base/OutputLines.h"

#include "platform/GuiThread.h"

#include <memory>
#include <mutex>

namespace {

// The sink is shared so that a call already under way keeps it alive while another thread replaces it.
struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const OutputLineSink> sink;
};

SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

std::shared_ptr<const OutputLineSink> CurrentSink() {
    std::lock_guard lock(Slot().mutex);
    return Slot().sink;
}

} // namespace

void AddOutputLine(const QString& text) {
    const std::shared_ptr<const OutputLineSink> sink = CurrentSink();
    if (sink)
        GuiThread::Send([&sink, &text] { (*sink)(text); });
}

OutputLineSink SetOutputLineSink(OutputLineSink sink) {
    auto next = sink ? std::make_shared<const OutputLineSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(Slot().mutex);
    std::shared_ptr<const OutputLineSink> previous = std::exchange(Slot().sink, std::move(next));
    return previous ? *previous : OutputLineSink();
}

ScopedOutputLineSink::ScopedOutputLineSink(OutputLineSink sink) : m_previous(SetOutputLineSink(std::move(sink))) {}

ScopedOutputLineSink::~ScopedOutputLineSink() {
    SetOutputLineSink(std::move(m_previous));
}
