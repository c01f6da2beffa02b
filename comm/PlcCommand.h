#pragma once
#include <cstdint>

// The command codes of the command-frame protocol.
enum class PlcCommand : uint8_t {
    Info = 1,
    Stop = 2,
    Run = 3,
    BootMode = 4,
    ModuleList = 8,
    ResetSlaves = 9,
    Text = 10,
    BeginDownload = 0x10,
    DownloadBlock = 0x11,
    EndDownload = 0x12,
    BeginUpload = 0x13,
    UploadBlock = 0x14,
};
