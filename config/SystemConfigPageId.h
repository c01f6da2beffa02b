#pragma once

// The pages of the system configuration sheet, as the project tree names them in its item data.
namespace SystemConfigPageId {
inline constexpr int SerialPorts = 1001;
inline constexpr int PowerOffSave = 1002;
inline constexpr int BDBoard = 1003;
inline constexpr int QuorraModules = 1004;
inline constexpr int Can = 1005;
inline constexpr int Ethernet = 1006;
inline constexpr int IOConfig = 1008;
} // namespace SystemConfigPageId
