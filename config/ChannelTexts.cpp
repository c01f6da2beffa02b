/*
 * Turns the fixed option text tables into Qt string lists. Only the filter depth list needs the
 * loader, because its first entry is swapped for a loaded resource text, so it alone is not
 * static.
 */
#include "config/ChannelTexts.h"

#include "project/base/OptionTables.h"

namespace {

constexpr int kNoFilterText = 824;

// Copies each view into an owned QString, so the list keeps its own copy of the text.
template <std::size_t N> QStringList ListOf(const std::array<QStringView, N>& texts) {
    QStringList list;
    for (QStringView text : texts)
        list << text.toString();
    return list;
}

} // namespace

QStringList ChannelTexts::SensorTypes() {
    return ListOf(SensorTypeTexts);
}

QStringList ChannelTexts::FilterDepths() const {
    QStringList list = ListOf(FilterDepthTexts);
    // Only entry 0 is replaced, so every code keeps its position in the list.
    list[0] = Text(kNoFilterText);
    return list;
}

QStringList ChannelTexts::WireCounts() {
    return ListOf(WireCountTexts);
}

QStringList ChannelTexts::Resistances() {
    return ListOf(ResistanceTexts);
}

QStringList ChannelTexts::BValues() {
    return ListOf(BValueTexts);
}
