/*
 * Runs the scenarios the PLC targets share: a monitor session with fixed watches and one queued
 * write, and the data tools' dialogs filled from ranges packed two bits to an area.
 */
#include "tests/fuzz/PlcScenarios.h"

#include "comm/CPlcMonitor.h"
#include "platform/PromptResponder.h"
#include "tests/comm/ElementRecord.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

namespace Fuzz {

std::vector<CModAddr> StartMonitoring(CPlcMonitor& monitor, uint8_t options) {
    const std::vector<CModAddr> watched{Element(1, 11, 0), Element(1, 21, 1), Element(16, 31, 3), Element(16, 41, 4),
                                        Element(32, 51, 4, 2)};
    for (const CModAddr& element : watched)
        monitor.AddWatch(element);
    // The write is a copy of the fourth watch, the holding register, with its first value byte set
    // to 0x34.
    CModAddr write = watched[3];
    write.Value[0] = 0x34;
    monitor.QueueWrite(write);
    monitor.StartMonitor();
    if (options & 1)
        monitor.RunPlc();
    if (options & 2)
        monitor.StopPlc();
    return watched;
}

DataRanges DataToolRanges(uint16_t counts) {
    DataRanges texts;
    for (std::size_t area = 0; area < kDataToolStarts.size(); ++area) {
        texts[2 * area] = QString::number(kDataToolStarts[area]);
        // Area i takes bits 2i and 2i+1 of counts: with counts = 6 (binary 0110), area 0 runs from
        // 10 to 12 and area 1 from 20 to 21.
        texts[2 * area + 1] = QString::number(kDataToolStarts[area] + (counts >> (2 * area) & 3));
    }
    return texts;
}

int DriveDataTool(QDialog& dialog, bool clear, const DataRanges& ranges) {
    static constexpr std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
    static constexpr std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
    const std::array<int, 10>& edits = clear ? kClearEdits : kReadEdits;
    // A dialog without the first edit is not the tool this drives, so it is accepted untouched.
    if (dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[0])) == nullptr)
        return QDialog::Accepted;
    for (std::size_t i = 0; i < edits.size(); ++i)
        dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[i]))->setText(ranges[i]);
    // The result is set to Rejected first, so a press of OK that does not accept the dialog reads
    // as Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(IDOK))->click();
    return dialog.result();
}

} // namespace Fuzz
