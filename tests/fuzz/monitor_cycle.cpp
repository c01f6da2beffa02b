// The online monitor on the USB link, with the PLC's replies from the input (FuzzedPlc): the start check, then
// cycle after cycle the run state, the PLC's text, a queued write and the watched elements, until the link
// counts as lost once the replies run out. The first byte's bit 0 queues a run order, bit 1 a stop order. A start
// that fails shows one message; a text reported is one the PLC sent to a text request; an element read
// successfully holds the value of the last reply to its request; stopping leaves the link closed.
#include "comm/CPlcMonitor.h"
#include "comm/ConnectionFailureBox.h"
#include "comm/MonitorEvents.h"
#include "comm/PlcCommand.h"
#include "platform/TextCodec.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedPlc.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PlcScenarios.h"
#include "tests/fuzz/PromptRecord.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace {

constexpr int kStatusOffset = 5;

class Reports final : public MonitorEvents {
public:
    void MonitorLost(int) override { ended = true; }
    void MonitorStarted(bool started) override {
        refused = !started;
        ended = ended || refused;
    }
    void PlcText(const QString& text, int byteLength) override { texts.push_back({text, byteLength}); }

    bool ended = false;
    bool refused = false;
    std::vector<std::pair<QString, int>> texts;
};

// Whether one of the PLC's replies to a text request carried this text.
bool Sent(const std::vector<FuzzedPlc::Exchange>& exchanges, const QString& text, int byteLength) {
    for (const FuzzedPlc::Exchange& exchange : exchanges) {
        if (exchange.request.size() <= 4 || exchange.request[4] != char(PlcCommand::Text) ||
            exchange.reply.size() < byteLength + 7)
            continue;
        const QByteArray bytes = exchange.reply.mid(kStatusOffset + 1, byteLength);
        const qsizetype end = bytes.indexOf('\0');
        if (TextCodec::FromAnsi(end < 0 ? bytes : bytes.left(end)) == text)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    Fuzz::Pelmira();
    if (size == 0)
        return 0;
    PromptRecord prompts;
    FuzzedPlc plc(QByteArrayView(data + 1, size - 1));
    Reports reports;
    std::vector<CModAddr> watched;
    {
        CPlcMonitor monitor;
        monitor.SetEvents(&reports);
        watched = Fuzz::StartMonitoring(monitor, data[0]);
        while (!reports.ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        monitor.StopMonitor();
        if (plc.OpenLinks() != 0)
            Fuzz::Fail("the stopped monitor left the link open");
        for (CModAddr& element : watched)
            monitor.WatchElement(element);
    }

    if (reports.refused && !std::ranges::any_of(prompts.Boxes(), [](const PromptRecord::Box& box) {
            return box.text == ConnectionFailureText(CCommConfig::kUsb) || box.text == Fuzz::Text(773) ||
                   box.text == Fuzz::Text(623);
        }))
        Fuzz::Fail("a start that failed showed no message of its own");
    const std::vector<FuzzedPlc::Exchange> exchanges = plc.Exchanges();
    for (const auto& [text, byteLength] : reports.texts) {
        if (!Sent(exchanges, text, byteLength))
            Fuzz::Fail("the monitor reported a text the PLC did not send");
    }
    for (const CModAddr& element : watched) {
        if (element.Status != 0)
            continue;
        const QByteArray sent = plc.LastValueSent(element);
        if (QByteArrayView(element.Value.data(), sent.size()) != sent)
            Fuzz::Fail("an element read holds another value than the PLC sent");
    }
    return 0;
}
