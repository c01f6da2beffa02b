#include "ladder/LadderViewPort.h"

namespace {
LadderViewPort* installedPort = nullptr;
}

void LadderViewPort::Install(LadderViewPort* port) {
    installedPort = port;
}

LadderViewPort* LadderViewPort::Installed() {
    return installedPort;
}
