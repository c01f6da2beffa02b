/*
 * Finds received sections and builds preset states for tests. Each preset starts from the default
 * member values and changes only the fields it sets.
 */
#include "tests/plcsim/PlcState.h"

namespace plcsim {

const ReceivedSection* PlcState::section(int type) const {
    // Walks from the back so the latest section of a type wins. The pointer refers into sections
    // and is only good until that list changes.
    for (auto it = sections.crbegin(); it != sections.crend(); ++it)
        if (it->type == type)
            return &*it;
    return nullptr;
}

PlcState PlcState::stopped() {
    return PlcState{};
}

PlcState PlcState::running() {
    PlcState s;
    s.runState = 0;
    return s;
}

PlcState PlcState::bootLoader() {
    PlcState s;
    s.mode = 0;
    return s;
}

PlcState PlcState::updateTypeOneWithTwoModules() {
    // Built on running(), so this preset also reports running.
    PlcState s = running();
    s.modules = {{2011, 3}, {2020, 4}};
    return s;
}

PlcState PlcState::generationB() {
    PlcState s;
    s.systemVersion = 1005;
    return s;
}

PlcState PlcState::uploadable(const QByteArray& archive, const QByteArray& password) {
    PlcState s;
    s.archive = archive;
    s.uploadAllowed = true;
    s.uploadPassword = password;
    return s;
}

} // namespace plcsim
