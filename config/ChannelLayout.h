#pragma once
#include "config/ChannelItemSpec.h"
#include "config/model/ModuleAddressAllocation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ChannelTexts;
struct ConfigPageRules;

// The analog channel layout of a base-unit model or of a bus module type: which items each input and output
// channel shows and in which bytes they keep their codes. Channels whose bytes lie outside the edited bytes get
// no group, so catalog counts of any size build a bounded grid and write nowhere else.
class ChannelLayout {
public:
    // The item sets a channel can show.
    enum class Kind {
        AddressOnly,
        Temperature,            // sensor type, filter, then NTC resistance and B value or wire count
        CurrentOnlySensor,      // a current input on a temperature model, with its filter
        ThermocoupleOrPt100,    // K thermocouple or PT100
        VoltageTyped,           // voltage only, taking typed text
        VoltageCurrentOrSensor, // voltage, current, PT1000 (NTC and PT100 are shown, not offered)
        VoltageCurrent,
        VoltageStoredAlways,    // shows voltage or current, offers and stores voltage
        VoltageRangeCurrentNtc, // 10 V or 5 V voltage, current, NTC
        FixedVoltage,           // a text: 0-10 V voltage input
        FixedPt100,             // a text: PT100 input
        VoltageCurrentFiltered, // voltage or current with a filter
        ThermocoupleSensor,     // thermocouple types or voltage with a filter; 0 is shown as TC-K
        Pt100Sensor,            // always PT100, with a filter
        FixedThermocouple,      // a text: K thermocouple
        OutputVoltage,          // outputs: voltage only
        OutputVoltageOrCurrent, // outputs: every code but 0 shows current
        OutputVoltageCurrent,
        OutputVoltageCurrentModule,
    };

    // Channels first to last (kOpen: up to the channel count) take a kind; their bytes are base[k] + stride × n.
    // Channels of an `always` rule are shown whatever the count.
    struct InputRule {
        int first;
        int last;
        bool always;
        Kind kind;
        std::array<int, 4> base;
        int stride;
    };
    // Output m takes the byte base + m and the item data index m + indexOffset.
    struct OutputRule {
        Kind kind;
        int base;
        int indexOffset;
    };
    static constexpr int kOpen = -1;

    // The base unit's layout of a model code; none (no channel groups) when it has none or the revision drops it.
    static ChannelLayout ForModel(int32_t model, const ConfigPageRules& rules);
    static ChannelLayout ForModule(int32_t moduleType, const ConfigPageRules& rules);

    // Whether the channel groups are shown open.
    bool GroupsExpanded() const { return m_groupsExpanded; }

    // Groups of the input channels and of the output channels, their addresses numbered from the first ones.
    std::vector<ChannelGroupSpec> Inputs(int count, const ModuleAddresses& first, const ChannelBytes& bytes,
                                         const ChannelTexts& texts) const;
    std::vector<ChannelGroupSpec> Outputs(int count, const ModuleAddresses& first, const ChannelBytes& bytes,
                                          const ChannelTexts& texts) const;
    // Stores the codes that showing the input channels sets (a thermocouple's 0 becomes TC-K, PT100 is forced).
    void ApplyShowFixes(int inputCount, ChannelBytes& bytes, const ChannelTexts& texts) const;
    // The shown item that carries the item data; none when no channel shows it.
    std::optional<ChannelItemSpec> FindItem(uint32_t data, int inputCount, int outputCount, const ChannelBytes& bytes,
                                            const ChannelTexts& texts) const;
    // The items a temperature channel shows after its sensor type and filter for a sensor code (none: no items).
    std::vector<ChannelItemSpec> ParameterItems(int channel, std::optional<uint8_t> sensorCode,
                                                const ChannelTexts& texts) const;

private:
    ChannelLayout() = default;
    ChannelLayout(std::vector<InputRule> inputs, std::optional<OutputRule> output, bool expanded)
        : m_inputs(std::move(inputs)), m_output(output), m_groupsExpanded(expanded) {}

    const InputRule* RuleOf(int channel) const;
    std::vector<int> InputChannels(int count, const ChannelBytes& bytes) const;
    std::optional<ChannelGroupSpec> InputGroup(int channel, const ModuleAddresses& first, const ChannelBytes& bytes,
                                               const ChannelTexts& texts) const;
    std::optional<ChannelGroupSpec> OutputGroup(int channel, const ModuleAddresses& first, const ChannelBytes& bytes,
                                                const ChannelTexts& texts) const;

    std::vector<InputRule> m_inputs;
    std::optional<OutputRule> m_output;
    bool m_groupsExpanded = false;
};
