/*
 * Fills serial-port records from a model's catalog XML. The SerialPort element gives the ID and
 * the lists of work-mode and protocol IDs it offers, and its DefaultParam child gives the factory
 * parameters. The table loader reads each SerialPort record this way.
 */
#include "project/CSerialPortConfig.h"

#include "project/CatalogValues.h"
#include "project/base/OptionTables.h"
#include "project/base/XmlAttributeScan.h"

namespace {

// Fills the slots in order with the IDs of the list; IDs beyond the last slot are dropped.
void FillSlots(std::array<int32_t, CSerialPortConfig::kSlots>& values, const QString& list) {
    // With kSlots at 5, a list of seven IDs fills all five slots and drops the last two. A list of
    // two fills slots 0 and 1 and leaves the rest as they were (-1 for a new record).
    const QList<int32_t> ids = ParseIdList(list);
    for (qsizetype i = 0; i < ids.size() && i < CSerialPortConfig::kSlots; ++i)
        values[static_cast<size_t>(i)] = ids[i];
}

} // namespace

bool CSerialPortConfig::ReadSerialPortConfig(const CXmlNodeWrapper& element) {
    const bool read = XmlAttributeScan()
                          .Int(QStringLiteral("ID"), ID)
                          .Custom(QStringLiteral("AvailableWorkMode"),
                                  [this](const QString& value) { FillSlots(AvailableWorkMode, value); })
                          .Custom(QStringLiteral("AvailableProtocol"),
                                  [this](const QString& value) { FillSlots(AvailableProtocol, value); })
                          .Run(element);
    // Only this first scan decides the result; how the DefaultParam scan ends does not change it.
    if (!read)
        return false;
    XmlAttributeScan()
        .Int(QStringLiteral("WorkMode"), WorkMode)
        .Int(QStringLiteral("Baud"), Baud)
        .Int(QStringLiteral("DataBit"), DataBit)
        .Int(QStringLiteral("StopBit"), StopBit)
        .Int(QStringLiteral("Parity"), Parity)
        .Int(QStringLiteral("Protocol"), Protocol)
        .Int(QStringLiteral("StationNo"), StationNo)
        .Run(element.FindChild(QStringLiteral("DefaultParam")));
    return true;
}

int CSerialPortConfig::CountWorkModes() const {
    int count = 0;
    for (int32_t mode : AvailableWorkMode) {
        // Counts every slot that holds a non-negative ID, wherever it sits, since -1 marks an
        // unused slot.
        if (mode >= 0)
            ++count;
    }
    return count;
}

int CSerialPortConfig::BaudIndex() const {
    return BaudRateIndex(Baud);
}

bool CSerialPortTable::LoadSerialPorts(const CXmlNodeWrapper& element) {
    return LoadRecords(element, QStringLiteral("SerialPort"),
                       [](CSerialPortConfig& port, const CXmlNodeWrapper& node) { port.ReadSerialPortConfig(node); });
}
