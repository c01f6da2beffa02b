#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class CModAddr;
class CPlcMonitor;
class QDialog;

// What the PLC targets ask of the program, shared with the seed writer: the replies a seed script holds answer
// these requests in this order.
namespace Fuzz {

// Watches coils, discrete inputs, an input register, a holding register and a 32-bit value, queues a write of the
// holding register and starts monitoring; `options` bit 0 then queues a run order, bit 1 a stop order. The
// elements watched.
std::vector<CModAddr> StartMonitoring(CPlcMonitor& monitor, uint8_t options);

// The PLC data tools' ranges from two bits an area (M, S, C16, C32, D): an end 1 to 3 above the start takes 2 to
// 4 elements, an end at the start none.
using DataRanges = std::array<QString, 10>;
DataRanges DataToolRanges(uint16_t counts);
// The first element of each area, M, S, C16, C32, D.
inline constexpr std::array<int, 5> kDataToolStarts{10, 20, 100, 220, 30};
// Enters the ranges into the read (or clear) tool's dialog and presses OK; the progress box is taken as shown.
// The dialog's result.
int DriveDataTool(QDialog& dialog, bool clear, const DataRanges& ranges);

} // namespace Fuzz
