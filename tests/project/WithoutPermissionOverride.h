#pragma once
#include <cstdint>

// Drops the calling thread's power to ignore file permissions while it lives, so that permission tests mean the
// same when they run as root. Does nothing for a thread that never had it.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    uint32_t m_effective[2] = {0, 0};
    bool m_changed = false;
};
