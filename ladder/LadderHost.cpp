#include "ladder/LadderHost.h"

#include <atomic>

namespace {

// The one project document of the process; the compile thread reads it too.
std::atomic<const LadderHost*> installedHost{nullptr};

} // namespace

const LadderHost* GetLadderHost() {
    return installedHost.load();
}

LadderHostScope::LadderHostScope(const LadderHost* host) : m_previous(installedHost.exchange(host)) {}

LadderHostScope::~LadderHostScope() {
    installedHost.store(m_previous);
}
