#include "project/base/OutputLines.h"

#include "platform/GuiThread.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace {

// The sink is shared so that a call already under way keeps it alive while another thread replaces it. Lines
// from other threads wait in `queued`; one drain of the queue is posted to the GUI thread at a time.
struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const OutputLineSink> sink;
    QStringList queued;
    bool drainPosted = false;
};

SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

std::shared_ptr<const OutputLineSink> CurrentSink() {
    std::lock_guard lock(Slot().mutex);
    return Slot().sink;
}

// On the GUI thread: hands every queued line to the sink.
void DrainQueuedLines() {
    QStringList lines;
    {
        std::lock_guard lock(Slot().mutex);
        lines.swap(Slot().queued);
        Slot().drainPosted = false;
    }
    const std::shared_ptr<const OutputLineSink> sink = CurrentSink();
    if (!sink)
        return;
    for (const QString& line : std::as_const(lines))
        (*sink)(line);
}

} // namespace

void AddOutputLine(const QString& text) {
    if (GuiThread::IsCurrent()) {
        DrainQueuedLines();
        if (const std::shared_ptr<const OutputLineSink> sink = CurrentSink())
            (*sink)(text);
        return;
    }
    {
        std::lock_guard lock(Slot().mutex);
        if (!Slot().sink)
            return;
        Slot().queued.append(text);
        if (std::exchange(Slot().drainPosted, true))
            return;
    }
    GuiThread::Post([] { DrainQueuedLines(); });
}

void DeliverQueuedOutputLines() {
    if (GuiThread::IsCurrent())
        DrainQueuedLines();
}

OutputLineSink SetOutputLineSink(OutputLineSink sink) {
    DeliverQueuedOutputLines();
    auto next = sink ? std::make_shared<const OutputLineSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(Slot().mutex);
    std::shared_ptr<const OutputLineSink> previous = std::exchange(Slot().sink, std::move(next));
    return previous ? *previous : OutputLineSink();
}

ScopedOutputLineSink::ScopedOutputLineSink(OutputLineSink sink) : m_previous(SetOutputLineSink(std::move(sink))) {}

ScopedOutputLineSink::~ScopedOutputLineSink() {
    SetOutputLineSink(std::move(m_previous));
}
