/*
 * Runs the PLC-information exchange. Run claims the link turn and reads the link settings on the
 * calling thread, Exchange then runs on a worker, and Text formats what it read.
 */
#include "shell/PlcInformation.h"

#include "comm/CCommConfig.h"
#include "comm/CQVCommTool.h"
#include "comm/LinkTurn.h"
#include "comm/PlcInfo.h"
#include "comm/dialogs/OffGuiWork.h"
#include "config/model/ModuleSlotTable.h"
#include "platform/PromptPort.h"
#include "platform/WorkNotStarted.h"
#include "shell/FrameLink.h"

#include <algorithm>

namespace {
constexpr int kNoInformationText = 773;
constexpr int kNoModuleListText = 774;
} // namespace

void PlcInformation::Run(CPlcMonitor* monitor) {
    // A monitor it stops is not started again afterwards.
    const LinkTurn turn = LinkTurn::Take(monitor, LinkTurn::Monitor::Stop);
    // Without the turn, nothing is connected or shown.
    if (!turn.Granted())
        return;
    CCommConfig settings;
    settings.LoadCommSettings();
    if (!OffGuiWork::Run([this, &settings] { Exchange(settings); }))
        ShowWorkNotStarted();
}

QString PlcInformation::Text(const PlcInfo& info, const std::vector<Module>& modules) {
    QString text = QStringLiteral("主版本号:%1\n").arg(info.MainVersion);
    int number = 0;
    // Numbering starts at 1: two modules give lines for module 1 and module 2 after the version
    // line.
    for (const Module& module : modules)
        text += QStringLiteral("模块%1:类型:%2,版本号:%3\n").arg(++number).arg(module.type).arg(module.version);
    return text;
}

void PlcInformation::Exchange(const CCommConfig& settings) const {
    CQVCommTool link(m_timings);
    // When the connect fails, Exchange returns without a message of its own.
    if (!FrameLink::Connect(link, settings))
        return;
    PlcInfo info;
    if (!link.GetPlcInfo(info)) {
        // Each failure disconnects before its message box, so the link is closed while the message
        // waits.
        link.Disconnect();
        PromptPort::MessageBox(kNoInformationText);
        return;
    }
    ModuleSlotTable table;
    int count = 0;
    if (!link.GetModuleList(table, count)) {
        link.Disconnect();
        PromptPort::MessageBox(PromptPort::LoadString(kNoModuleListText), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    link.Disconnect();
    std::vector<Module> modules;
    // Slots are read up to the reported count, clamped to the table's size.
    for (int slot = 0; slot < std::min(count, ModuleSlotTable::kSlotCount); ++slot) {
        const ModuleSlotRecord record = table.Record(slot);
        modules.push_back({record.ID(), record.FirmVersion()});
    }
    PromptPort::MessageBox(Text(info, modules), MB_OK);
}
