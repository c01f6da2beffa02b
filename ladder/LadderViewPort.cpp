/*
 * Gives the optional port methods empty defaults and keeps one installed port in a file-level
 * pointer. Install overwrites the pointer and Installed reads it back; null means no port is
 * installed.
 */
#include "ladder/LadderViewPort.h"

namespace {
LadderViewPort* installedPort = nullptr;
}

void LadderViewPort::BeginTextEdit(QWidget*, CTextBox&, const CRect&) {}

void LadderViewPort::OpenEntryPopup(QWidget*, CLadderNode&, const CPoint&, const QString&) {}

void LadderViewPort::OpenUserInstSource(QWidget*, int) {}

void LadderViewPort::Install(LadderViewPort* port) {
    installedPort = port;
}

LadderViewPort* LadderViewPort::Installed() {
    return installedPort;
}
