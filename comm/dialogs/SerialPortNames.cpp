/*
 * Collects each available port's system path, sorted, with duplicates dropped.
 */
#include "comm/dialogs/SerialPortNames.h"

#include <QSerialPortInfo>

QStringList SerialPortNames() {
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        names << port.systemLocation();
    names.sort();
    names.removeDuplicates();
    return names;
}
