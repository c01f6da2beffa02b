#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// String ids of the I/O groups and channel items.
namespace ChannelTextId {
enum : int {
    kDigitalInputs = 481,
    kIoAddressHelp = 482,
    kAnalogInputs = 483,
    kChannel = 484,
    kType = 485,
    kThermoTypeHelp = 486,
    kAddress = 487,
    kInputAddressHelp = 488,
    kVoltage = 489,
    kVoltageCurrentHelp = 490,
    kCurrent = 491,
    kSensorType = 492,
    kSensorTypeHelp = 493,
    kError = 494,
    kFilterDepth = 495,
    kFilterDepthHelp = 496,
    kResistanceHelp = 497,
    kBValue = 498,
    kWireCount = 499,
    kWireCountHelp = 500,
    kOutputAddressHelp = 501,
    kXAddress = 502,
    kYAddress = 503,
    kDigitalOutputs = 504,
    kThermocoupleHelp = 505,
    kAnalogOutputs = 506,
    kVoltage0To10 = 513,
    kPt100Input = 514,
    kVoltageCurrentOutputHelp = 515,
};
} // namespace ChannelTextId

// The texts of the channel items from the resource library, and the option lists built from them.
class ChannelTexts {
public:
    using Loader = std::function<QString(int id)>;

    explicit ChannelTexts(Loader loader) : m_loader(std::move(loader)) {}

    QString Text(int id) const { return m_loader(id); }

    // The 15 sensor types; filter depths: "无滤波" (824), then "1" to "25"; wire counts; NTC resistances and B
    // values: a code is a position in these lists.
    static QStringList SensorTypes();
    QStringList FilterDepths() const;
    static QStringList WireCounts();
    static QStringList Resistances();
    static QStringList BValues();

private:
    Loader m_loader;
};
