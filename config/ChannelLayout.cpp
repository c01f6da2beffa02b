/*
 * Holds per-model and per-module tables of input rules and an optional output rule, and turns them
 * into ChannelGroupSpecs. A rule covers a range of channels with one kind, up to four base byte
 * positions and a stride, and a channel's positions are base + stride × channel. ForModel and
 * ForModule pick the table entry whose code list contains the code, when the rules allow it.
 * Inputs and Outputs list groups for channels whose bytes exist, and ItemMaker builds the items of
 * each kind. FindItem and ParameterItems rebuild the same specs so that an edited item can be
 * traced back to its byte.
 */
#include "config/ChannelLayout.h"

#include "config/ChannelTexts.h"
#include "config/ConfigPageRules.h"

#include <algorithm>

namespace {

using Kind = ChannelLayout::Kind;
// Used as a rule's last channel to mean the rule has no upper bound.
constexpr int kOpen = ChannelLayout::kOpen;
namespace Category = ChannelCategory;

using namespace ChannelTextId;

// The first code offered by a thermocouple module: TC-B.
constexpr int kFirstThermocoupleCode = 5;
// ThermocoupleSensor items show a stored 0 as this code.
constexpr uint8_t kTcKCode = 9;
constexpr uint8_t kPt100Code = 1;

// An entry's codes share its rules. RuleOf checks the inputs in order and the first match wins.
// Without an output rule there are no output groups.
struct Layout {
    std::vector<int32_t> codes;
    std::vector<ChannelLayout::InputRule> inputs;
    std::optional<ChannelLayout::OutputRule> output;
    bool expanded = false;
};

const std::vector<Layout>& ModelLayouts() {
    // Input rules read as first channel, last channel, always, kind, base positions and stride.
    // Output rules read as kind, base and index offset. In the first entry, channel 2 uses bytes
    // 110, 114, 118 and 122. In the third entry, the stride of 4 puts channel 4's bytes at 124 to
    // 127.
    static const std::vector<Layout> layouts{
        {{1036}, {{0, kOpen, false, Kind::Temperature, {108, 112, 116, 120}, 1}}, {}},
        {{1056},
         {{0, 2, true, Kind::Temperature, {108, 114, 120, 126}, 1},
          {3, 4, true, Kind::CurrentOnlySensor, {108, 114}, 1}},
         {}},
        {{1050},
         {{0, 2, false, Kind::VoltageCurrent, {108}, 4},
          {3, 3, false, Kind::VoltageStoredAlways, {108}, 4},
          {4, kOpen, false, Kind::Temperature, {108, 109, 110, 111}, 4}},
         {}},
        {{1010, 2010}, {{0, kOpen, false, Kind::ThermocoupleOrPt100, {108}, 1}}, {}},
        {{1032}, {{0, kOpen, false, Kind::VoltageTyped, {108}, 1}}, {{Kind::OutputVoltageCurrent, 114, 6}}},
        {{1031, 1037, 1043, 1051},
         {{0, kOpen, false, Kind::VoltageCurrentOrSensor, {108}, 1}},
         {{Kind::OutputVoltage, 112, 4}}},
        {{1045}, {{0, kOpen, false, Kind::VoltageRangeCurrentNtc, {108}, 1}}, {{Kind::OutputVoltageOrCurrent, 115, 0}}},
        {{1011, 2011, 1038, 2038},
         {{0, kOpen, false, Kind::VoltageCurrent, {108}, 1}},
         {{Kind::OutputVoltageCurrent, 112, 4}}},
        {{1012}, {{0, kOpen, false, Kind::AddressOnly, {108}, 1}}, {{Kind::AddressOnly, 108, 0}}, true},
        {{1017}, {{3, 3, false, Kind::FixedVoltage, {108}, 1}, {0, kOpen, false, Kind::FixedPt100, {108}, 1}}, {}},
    };
    return layouts;
}

// Positions are the channel bytes c[0] to c[15] of the module's slot record.
const std::vector<Layout>& ModuleLayouts() {
    // In the first entry here, channel 3 uses byte 3 for its type and byte 11 for its filter.
    static const std::vector<Layout> layouts{
        {{1412},
         {{0, kOpen, false, Kind::VoltageCurrentFiltered, {0, 8}, 1}},
         {{Kind::OutputVoltageCurrentModule, 4, 4}}},
        {{1415}, {{0, kOpen, false, Kind::VoltageCurrentFiltered, {0, 8}, 1}}, {}},
        {{1413}, {{0, kOpen, false, Kind::ThermocoupleSensor, {0, 4}, 1}}, {}},
        {{1414}, {{0, kOpen, false, Kind::Pt100Sensor, {0, 4}, 1}}, {}},
        {{2010}, {{0, kOpen, false, Kind::ThermocoupleOrPt100, {0}, 1}}, {}},
        {{2011, 2038}, {{0, kOpen, false, Kind::VoltageCurrent, {0}, 1}}, {{Kind::OutputVoltageCurrentModule, 4, 4}}},
        {{2013},
         {{0, 3, true, Kind::VoltageCurrent, {0}, 1}, {4, 7, true, Kind::FixedThermocouple, {0}, 1}},
         {{Kind::OutputVoltageCurrentModule, 4, 4}}},
        {{2027}, {{0, kOpen, false, Kind::Temperature, {0, 4, 8, 12}, 1}}, {}},
    };
    return layouts;
}

// Returns the first entry whose code list contains the code, or null when none does.
const Layout* Find(const std::vector<Layout>& layouts, int32_t code) {
    for (const Layout& layout : layouts) {
        if (std::find(layout.codes.begin(), layout.codes.end(), code) != layout.codes.end())
            return &layout;
    }
    return nullptr;
}

// How many of a rule's byte positions the kind uses. A kind without bytes counts its first, nominal one, so its
// channels are bounded like the others.
int PositionsUsed(Kind kind) {
    // Temperature uses four bytes: type, filter and two parameter bytes. The sensor and filtered
    // kinds use type and filter.
    switch (kind) {
    case Kind::Temperature:
        return 4;
    case Kind::CurrentOnlySensor:
    case Kind::VoltageCurrentFiltered:
    case Kind::ThermocoupleSensor:
    case Kind::Pt100Sensor:
        return 2;
    default:
        return 1;
    }
}

// Fills all four positions. InputGroup checks only the first PositionsUsed of them.
std::array<int, 4> PositionsOf(const ChannelLayout::InputRule& rule, int channel) {
    std::array<int, 4> positions{};
    for (std::size_t k = 0; k < positions.size(); ++k)
        positions[k] = rule.base[k] + rule.stride * channel;
    return positions;
}

// Builds the items of the kinds; index is the item data's index, pos the channel's byte positions.
class ItemMaker {
public:
    // The index goes into each item's data. For outputs it already includes the rule's index
    // offset.
    ItemMaker(const ChannelTexts& texts, int index, std::array<int, 4> pos) : t(texts), m_index(index), m_pos(pos) {}

    std::vector<ChannelItemSpec> Items(Kind kind) const {
        switch (kind) {
        case Kind::AddressOnly:
            return {};
        case Kind::Temperature:
            return {Sensor(), Filter(kFilterDepthHelp)};
        case Kind::CurrentOnlySensor:
            // The code list is empty, so the item always shows the current text. CodeOf matches
            // nothing, so choosing it stores nothing.
            return {Choice(T(kSensorType), T(kCurrent), Category::InputType, {}, T(kCurrent), {T(kCurrent)}),
                    Filter(kFilterDepth)};
        case Kind::ThermocoupleOrPt100:
            // Code 0 shows K-TC and code 1 shows PT100. The options are listed in the other order,
            // and any other code shows PT100.
            return {Choice(T(kType), T(kThermoTypeHelp), Category::InputType,
                           {QStringLiteral("K-TC"), QStringLiteral("PT100")}, QStringLiteral("PT100"),
                           {QStringLiteral("PT100"), QStringLiteral("K-TC")})};
        case Kind::VoltageTyped: {
            ChannelItemSpec item = Choice(T(kType), T(kVoltageCurrentHelp), Category::InputType, {T(kVoltage)},
                                          T(kVoltage), {T(kVoltage)});
            item.allowEdit = true;
            return {item};
        }
        case Kind::VoltageCurrentOrSensor: {
            const QStringList codes{T(kVoltage), T(kCurrent), QStringLiteral("PT1000"), QStringLiteral("NTC"),
                                    QStringLiteral("PT100")};
            // Five codes can be shown, but only the first three are offered, so codes 3 and 4
            // cannot be chosen back.
            return {Choice(T(kType), T(kVoltageCurrentHelp), Category::InputType, codes, T(kVoltage), codes.mid(0, 3))};
        }
        case Kind::VoltageCurrent:
            return {VoltageCurrent(Category::InputType, kVoltageCurrentHelp)};
        case Kind::VoltageStoredAlways: {
            ChannelItemSpec item = Choice(T(kType), T(kVoltageCurrentHelp), Category::InputType,
                                          {T(kVoltage), T(kCurrent)}, T(kVoltage), {T(kVoltage)});
            // The item shows voltage or current by the stored code, but any choice stores 0.
            item.storesAlways = 0;
            return {item};
        }
        case Kind::VoltageRangeCurrentNtc: {
            const QStringList codes{T(kVoltage) + QStringLiteral(" 10V"), T(kVoltage) + QStringLiteral(" 5V"),
                                    T(kCurrent), QStringLiteral("NTC")};
            return {Choice(T(kType), QString(), Category::InputType, codes, T(kVoltage), codes)};
        }
        case Kind::FixedVoltage:
            // Fixed items have no byte (position -1). FindItem skips them and ShowText always
            // returns their text.
            return {Fixed(T(kVoltage0To10), T(kVoltage0To10), Category::Data(Category::InputType, m_index))};
        case Kind::FixedPt100:
            return {Fixed(T(kPt100Input), T(kPt100Input), Category::Data(Category::InputType, m_index))};
        case Kind::VoltageCurrentFiltered:
            return {VoltageCurrent(Category::InputType, kVoltageCurrentHelp), Filter(kFilterDepth)};
        case Kind::ThermocoupleSensor: {
            const QStringList sensors = ChannelTexts::SensorTypes();
            ChannelItemSpec item = Choice(T(kSensorType), T(kSensorTypeHelp), Category::InputType, sensors, T(kError),
                                          sensors.mid(kFirstThermocoupleCode));
            item.allowEdit = true;
            item.zeroShownAs = kTcKCode;
            return {item, Filter(kFilterDepthHelp)};
        }
        case Kind::Pt100Sensor: {
            ChannelItemSpec item = Choice(T(kSensorType), T(kSensorTypeHelp), Category::InputType, {},
                                          QStringLiteral("Pt100"), {QStringLiteral("Pt100")});
            // Any choice stores kPt100Code, and ApplyShowFixes writes the same code whenever the
            // item is shown.
            item.storesAlways = kPt100Code;
            item.forcedOnShow = kPt100Code;
            return {item, Filter(kFilterDepthHelp)};
        }
        case Kind::FixedThermocouple:
            // This fixed item has data 0, which no other item's data equals.
            return {Fixed(QStringLiteral("K-TC"), T(kThermocoupleHelp), 0)};
        case Kind::OutputVoltage:
            return {
                Choice(T(kType), T(kVoltage0To10), Category::OutputType, {T(kVoltage)}, T(kVoltage), {T(kVoltage)})};
        case Kind::OutputVoltageOrCurrent:
            return {Choice(T(kType), QString(), Category::OutputType, {T(kVoltage), T(kCurrent)}, T(kCurrent),
                           {T(kVoltage), T(kCurrent)})};
        case Kind::OutputVoltageCurrent:
            return {VoltageCurrent(Category::OutputType, kVoltageCurrentOutputHelp)};
        case Kind::OutputVoltageCurrentModule:
            return {VoltageCurrent(Category::OutputType, kVoltageCurrentHelp)};
        }
        return {};
    }

    // NTC resistance and B value for code 0, the wire count for 1 to 4, nothing otherwise.
    std::vector<ChannelItemSpec> Parameters(std::optional<uint8_t> code) const {
        // A missing code compares unequal to 0 and fails the range test below, so it yields no
        // items.
        if (code == 0) {
            ChannelItemSpec resistance = Choice(QStringLiteral("NTC R25"), T(kResistanceHelp), Category::Resistance,
                                                ChannelTexts::Resistances(), T(kError), ChannelTexts::Resistances(), 2);
            ChannelItemSpec bValue = Choice(T(kBValue), T(kBValue), Category::BValue, ChannelTexts::BValues(),
                                            T(kError), ChannelTexts::BValues(), 3);
            return {resistance, bValue};
        }
        if (code >= 1 && code <= 4) {
            return {Choice(T(kWireCount), T(kWireCountHelp), Category::WireCount, ChannelTexts::WireCounts(), T(kError),
                           ChannelTexts::WireCounts(), 2)};
        }
        return {};
    }

private:
    QString T(int id) const { return t.Text(id); }

    ChannelItemSpec Choice(const QString& name, const QString& description, int category, const QStringList& codes,
                           const QString& otherwise, const QStringList& options, int byte = 0) const {
        ChannelItemSpec item;
        item.name = name;
        item.description = description;
        item.data = Category::Data(category, m_index);
        item.codeTexts = codes;
        item.otherwise = otherwise;
        item.options = options;
        // The byte argument indexes m_pos. Output makers get only m_pos[0], and their items use
        // the default byte 0.
        item.position = m_pos[static_cast<std::size_t>(byte)];
        return item;
    }
    ChannelItemSpec Fixed(const QString& text, const QString& description, uint32_t data) const {
        ChannelItemSpec item;
        item.name = T(kType);
        item.description = description;
        item.otherwise = text;
        item.data = data;
        return item;
    }
    ChannelItemSpec Sensor() const {
        const QStringList sensors = ChannelTexts::SensorTypes();
        ChannelItemSpec item =
            Choice(T(kSensorType), T(kSensorTypeHelp), Category::InputType, sensors, T(kError), sensors);
        // Only the Temperature kind's sensor item triggers ChannelGrid's rebuild.
        item.rebuildsChannel = true;
        return item;
    }
    ChannelItemSpec Filter(int description) const {
        const QStringList depths = t.FilterDepths();
        // Filter depth lives at byte index 1 of the channel's positions.
        return Choice(T(kFilterDepth), T(description), Category::FilterDepth, depths, T(kError), depths, 1);
    }
    ChannelItemSpec VoltageCurrent(int category, int description) const {
        const QStringList codes{T(kVoltage), T(kCurrent)};
        return Choice(T(kType), T(description), category, codes, T(kVoltage), codes);
    }

    const ChannelTexts& t;
    int m_index;
    std::array<int, 4> m_pos;
};

} // namespace

ChannelLayout ChannelLayout::ForModel(int32_t model, const ConfigPageRules& rules) {
    // A model gets a layout only when the rules allow it and a table entry lists it. Otherwise the
    // layout is empty.
    const Layout* layout = rules.HasIoLayout(model) ? Find(ModelLayouts(), model) : nullptr;
    return layout ? ChannelLayout(layout->inputs, layout->output, layout->expanded) : ChannelLayout();
}

ChannelLayout ChannelLayout::ForModule(int32_t moduleType, const ConfigPageRules& rules) {
    const Layout* layout = rules.HasModuleLayout(moduleType) ? Find(ModuleLayouts(), moduleType) : nullptr;
    return layout ? ChannelLayout(layout->inputs, layout->output, layout->expanded) : ChannelLayout();
}

// Order matters here. In the entry whose 3-to-3 rule precedes an open rule from 0, channel 3 gets
// FixedVoltage and every other channel gets FixedPt100.
const ChannelLayout::InputRule* ChannelLayout::RuleOf(int channel) const {
    for (const InputRule& rule : m_inputs) {
        if (channel >= rule.first && (rule.last == kOpen || channel <= rule.last))
            return &rule;
    }
    return nullptr;
}

std::vector<int> ChannelLayout::InputChannels(int count, const ChannelBytes& bytes) const {
    std::vector<int> channels;
    if (count <= 0)
        return channels;
    // When any rule is marked always, only those rules contribute channels, each from first to
    // last. The count then matters only in that it must be above 0; for example, the second model
    // entry lists channels 0 to 4.
    if (std::any_of(m_inputs.begin(), m_inputs.end(), [](const InputRule& rule) { return rule.always; })) {
        for (const InputRule& rule : m_inputs) {
            for (int channel = rule.first; rule.always && channel <= rule.last; ++channel)
                channels.push_back(channel);
        }
        return channels;
    }
    // Stops at the first channel with no rule or whose first byte lies past the end.
    for (int channel = 0; channel < count; ++channel) {
        const InputRule* rule = RuleOf(channel);
        if (!rule)
            break;
        // Every rule's bytes grow with the channel: past the end, no later channel has a group either.
        if (bytes.IsPastEnd(rule->base[0] + rule->stride * channel))
            break;
        channels.push_back(channel);
    }
    return channels;
}

std::optional<ChannelGroupSpec> ChannelLayout::InputGroup(int channel, const ModuleAddresses& first,
                                                          const ChannelBytes& bytes, const ChannelTexts& texts) const {
    const InputRule* rule = RuleOf(channel);
    if (!rule)
        return std::nullopt;
    const std::array<int, 4> pos = PositionsOf(*rule, channel);
    // A channel can be listed yet get no group. With 16 bytes from position 0, the four-byte
    // Temperature entry's channel 4 needs byte 16, so it is dropped.
    for (int k = 0; k < PositionsUsed(rule->kind); ++k) {
        if (!bytes.Holds(pos[static_cast<std::size_t>(k)]))
            return std::nullopt;
    }
    const ItemMaker maker(texts, channel, pos);
    ChannelGroupSpec group;
    group.channel = channel;
    group.items = maker.Items(rule->kind);
    // Temperature groups also append the parameter items chosen by the sensor code stored at
    // pos[0].
    if (rule->kind == Kind::Temperature) {
        for (ChannelItemSpec& item : maker.Parameters(bytes.Get(pos[0])))
            group.items.push_back(std::move(item));
    }
    group.address = first.AnalogInputName(channel);
    group.addressDescription = texts.Text(kInputAddressHelp);
    return group;
}

std::optional<ChannelGroupSpec> ChannelLayout::OutputGroup(int channel, const ModuleAddresses& first,
                                                           const ChannelBytes& bytes, const ChannelTexts& texts) const {
    if (!m_output || !bytes.Holds(m_output->base + channel))
        return std::nullopt;
    // With index offset 6, output channel 1 gets index 7. FindItem subtracts the offset again.
    const ItemMaker maker(texts, channel + m_output->indexOffset, {m_output->base + channel});
    ChannelGroupSpec group;
    group.channel = channel;
    group.items = maker.Items(m_output->kind);
    group.address = first.AnalogOutputName(channel);
    group.addressDescription = texts.Text(kOutputAddressHelp);
    return group;
}

std::vector<ChannelGroupSpec> ChannelLayout::Inputs(int count, const ModuleAddresses& first, const ChannelBytes& bytes,
                                                    const ChannelTexts& texts) const {
    std::vector<ChannelGroupSpec> groups;
    for (int channel : InputChannels(count, bytes)) {
        if (std::optional<ChannelGroupSpec> group = InputGroup(channel, first, bytes, texts))
            groups.push_back(std::move(*group));
    }
    return groups;
}

std::vector<ChannelGroupSpec> ChannelLayout::Outputs(int count, const ModuleAddresses& first, const ChannelBytes& bytes,
                                                     const ChannelTexts& texts) const {
    std::vector<ChannelGroupSpec> groups;
    // Output channels run up to the count and stop at the first position past the end of the
    // bytes.
    for (int channel = 0; m_output && channel < count && !bytes.IsPastEnd(m_output->base + channel); ++channel) {
        if (std::optional<ChannelGroupSpec> group = OutputGroup(channel, first, bytes, texts))
            groups.push_back(std::move(*group));
    }
    return groups;
}

// Only the bytes matter here, so empty addresses are passed. zeroShownAs rewrites a stored 0 only,
// so a ThermocoupleSensor's 0 becomes 9. forcedOnShow overwrites whatever is stored.
void ChannelLayout::ApplyShowFixes(int inputCount, ChannelBytes& bytes, const ChannelTexts& texts) const {
    for (const ChannelGroupSpec& group : Inputs(inputCount, {}, bytes, texts)) {
        for (const ChannelItemSpec& item : group.items) {
            if (item.zeroShownAs && bytes.Get(item.position) == 0)
                bytes.Set(item.position, *item.zeroShownAs);
            if (item.forcedOnShow)
                bytes.Set(item.position, *item.forcedOnShow);
        }
    }
}

// Rebuilds the item's group from the current bytes and returns the item with equal data that has a
// byte. For example, data 1001 × 65536 + 2 finds channel 2's filter item. An input channel must be
// one that InputChannels lists for the count.
std::optional<ChannelItemSpec> ChannelLayout::FindItem(uint32_t data, int inputCount, int outputCount,
                                                       const ChannelBytes& bytes, const ChannelTexts& texts) const {
    const int index = ChannelCategory::IndexOf(data);
    std::optional<ChannelGroupSpec> group;
    if (ChannelCategory::Of(data) == ChannelCategory::OutputType) {
        const int channel = m_output ? index - m_output->indexOffset : -1;
        if (channel >= 0 && channel < outputCount)
            group = OutputGroup(channel, {}, bytes, texts);
    } else {
        const std::vector<int> channels = InputChannels(inputCount, bytes);
        if (std::find(channels.begin(), channels.end(), index) != channels.end())
            group = InputGroup(index, {}, bytes, texts);
    }
    if (group) {
        for (ChannelItemSpec& item : group->items) {
            if (item.data == data && item.position >= 0)
                return std::move(item);
        }
    }
    return std::nullopt;
}

// Used by ChannelGrid's rebuild. It returns nothing for channels whose rule is not Temperature.
std::vector<ChannelItemSpec> ChannelLayout::ParameterItems(int channel, std::optional<uint8_t> sensorCode,
                                                           const ChannelTexts& texts) const {
    const InputRule* rule = RuleOf(channel);
    if (!rule || rule->kind != Kind::Temperature)
        return {};
    const std::array<int, 4> pos = PositionsOf(*rule, channel);
    return ItemMaker(texts, channel, pos).Parameters(sensorCode);
}
