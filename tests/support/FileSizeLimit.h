#pragma once
#include <cstdint>

// Limits the size of files this process may write while it lives; writes beyond fail as on a full device.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t m_previousSoft;
    void (*m_previousHandler)(int);
};
