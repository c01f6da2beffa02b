#pragma once
#include <QStringList>

// The machine's serial devices as paths a serial link can open ("/dev/ttyS0", "/dev/ttyUSB0"), sorted.
QStringList SerialPortNames();
