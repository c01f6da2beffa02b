#pragma once
#include <unistd.h>

// Drops root's right to ignore file permissions for its lifetime, so permission failures happen in tests
// that run as root too.
class UnprivilegedScope {
public:
    UnprivilegedScope() : m_wasRoot(geteuid() == 0) {
        if (m_wasRoot && seteuid(65534) != 0)
            m_wasRoot = false;
    }
    ~UnprivilegedScope() {
        if (m_wasRoot)
            (void)seteuid(0);
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool m_wasRoot;
};
