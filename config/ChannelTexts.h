#pragma once
#include <QString>
#include <QStringList>
#include <functional>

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
