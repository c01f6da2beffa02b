#pragma once
#include <QString>
#include <cstdint>

class CAddrTypeTable;
class CBCGPPropList;
class ResourceLibrary;

// The property rows of the expansion boards on the BD page, by board id: the register rows the user sets
// through the address dialog, the channels' sensor types, and the address rows that follow the registers.
namespace BDBoardRows {

inline constexpr uint32_t kFirstRegisterRow = 1000;
inline constexpr uint32_t kSecondRegisterRow = 1001;
inline constexpr uint32_t kFirstSensorRow = 1010;
// The rows that follow the first and the second register row, numbered from these.
inline constexpr uint32_t kFirstRegisterAddresses = 1020;
inline constexpr uint32_t kSecondRegisterAddresses = 1030;

// Adds the board's groups and rows with their initial values; nothing for a board the page does not know.
void Build(CBCGPPropList& list, int boardId, ResourceLibrary& resources, const CAddrTypeTable& addrTypes);

// The six boards the page knows have a first register row; other boards have no rows at all.
bool HasRegisterRows(int boardId);
// Boards 201 and 212 have a second register row.
bool HasSecondRegister(int boardId);
// The sensor channels of boards 200 (4) and 211 (8); 0 for the others.
int SensorChannels(int boardId);
// A stored sensor code as its row shows it ("??" for a code the board does not know), and back (0 for a text
// the board does not know).
QString SensorText(int boardId, uint8_t code);
uint8_t SensorCode(int boardId, const QString& text);

} // namespace BDBoardRows
