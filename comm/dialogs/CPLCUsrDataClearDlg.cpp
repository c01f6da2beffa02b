/*
 * Gives the shared user data tool the clear layout and a step that writes each element through
 * Modbus. The step returns 0 on success or the id of the failure message text.
 */
#include "comm/dialogs/CPLCUsrDataClearDlg.h"

namespace {

constexpr int kClearFailedText = 840;

const UserDataToolDlg::Layout kClearLayout{
    CPLCUsrDataClearDlg::kTemplateId,
    {1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338},
    {843, 837},
};

} // namespace

CPLCUsrDataClearDlg::CPLCUsrDataClearDlg(ResourceLibrary& resources, CProjectManager& project, CPlcMonitor* monitor,
                                         QWidget* parent, const CommTimings& timings)
    : UserDataToolDlg(kClearLayout, resources, project, monitor, parent, timings) {}

int CPLCUsrDataClearDlg::Step(CQVCommTool& link, UserDataElement& element) {
    // A new element holds 0.
    return link.ModbusWrite(element.element) ? 0 : kClearFailedText;
}
