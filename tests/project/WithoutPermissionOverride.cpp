/*
 * Carries out the guard: the constructor reads the calling thread's capabilities with capget and
 * removes two bits from the effective set with capset. The two bits are the power to override file
 * permissions and the power to skip read and search checks. Before the write it saves both
 * effective words, and the destructor writes them back only if the constructor's write succeeded.
 */
#include "tests/project/WithoutPermissionOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Both capability numbers are below 32, so both bits sit in the first data word.
constexpr uint32_t kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Version 3 of the interface fills two data words, and a pid of 0 names the calling thread.
bool ReadCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool WriteCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutPermissionOverride::WithoutPermissionOverride() {
    __user_cap_data_struct data[2]{};
    // If the read fails or neither bit is effective, nothing is saved and m_changed stays false.
    if (!ReadCapabilities(data) || (data[0].effective & kOverrideBits) == 0)
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    data[0].effective &= ~kOverrideBits;
    // m_changed is set only when capset succeeds, so the destructor never restores a change that
    // did not happen.
    m_changed = WriteCapabilities(data);
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
    __user_cap_data_struct data[2]{};
    if (!m_changed || !ReadCapabilities(data))
        return;
    // The sets are read again so that only the effective words are put back, and the permitted and
    // inheritable sets stay as they are now.
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    WriteCapabilities(data);
}
