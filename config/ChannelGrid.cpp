/*
 * Turns a ChannelLayout's group specs into property items. AddIoGroups adds the digital groups
 * with their address ranges, and analog groups whose channel subgroups hold one item per
 * ChannelItemSpec followed by a read-only address item. StoreChange works back from an edited
 * item's data to its spec through layout.FindItem, writes the code at the spec's byte position,
 * and for a sensor-type item rebuilds the channel's parameter items in place.
 */
#include "config/ChannelGrid.h"

#include "config/ChannelTexts.h"
#include "config/ResourceText.h"
#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/CBCGPPropList.h"

namespace {

using namespace ChannelTextId;

// The parameter items of a temperature channel follow its sensor type and filter.
constexpr int kParameterItemsStart = 2;

// A read-only item used for the address lines.
std::unique_ptr<CBCGPProp> TextItem(const QString& name, const QString& value, const QString& description) {
    auto item = std::make_unique<CBCGPProp>(name, value, description);
    item->AllowEdit(false);
    return item;
}

// The shown value is the text for the byte at spec.position. A spec with no byte always shows its
// otherwise text.
std::unique_ptr<CBCGPProp> MakeItem(const ChannelItemSpec& spec, const ChannelBytes& bytes) {
    auto item =
        std::make_unique<CBCGPProp>(spec.name, spec.ShowText(bytes.Get(spec.position)), spec.description, spec.data);
    for (const QString& option : spec.options)
        item->AddOption(option);
    item->AllowEdit(spec.allowEdit);
    return item;
}

std::unique_ptr<CBCGPProp> MakeChannelGroup(const ChannelTexts& texts, const ChannelGroupSpec& spec,
                                            const ChannelBytes& bytes, bool expanded) {
    auto group = std::make_unique<CBCGPProp>(WithNumber(texts.Text(kChannel), spec.channel));
    for (const ChannelItemSpec& item : spec.items)
        group->AddSubItem(MakeItem(item, bytes));
    // The address item is always the last subitem. Rebuild reads the address from there.
    group->AddSubItem(TextItem(texts.Text(kAddress), spec.address, spec.addressDescription));
    group->Expand(expanded);
    return group;
}

void AddChannelGroups(CBCGPPropList& list, const ChannelTexts& texts, int titleId,
                      const std::vector<ChannelGroupSpec>& channels, const ChannelBytes& bytes, bool expanded) {
    auto group = std::make_unique<CBCGPProp>(texts.Text(titleId));
    for (const ChannelGroupSpec& channel : channels)
        group->AddSubItem(MakeChannelGroup(texts, channel, bytes, expanded));
    list.AddProperty(std::move(group));
}

// Keeps the first two subitems (sensor type and filter) and removes the rest, address included,
// after reading the address text. With code 0 it appends resistance and B value and then the
// address, giving 5 items. With code 1 it appends the wire count and the address, giving 4 items.
void Rebuild(CBCGPProp& typeItem, std::optional<uint8_t> code, const ChannelLayout& layout, const ChannelBytes& bytes,
             const ChannelTexts& texts) {
    CBCGPProp* group = typeItem.GetParent();
    if (!group || group->GetSubItemsCount() == 0)
        return;
    const QString address = group->GetSubItem(group->GetSubItemsCount() - 1)->GetValue();
    while (group->GetSubItemsCount() > kParameterItemsStart)
        group->RemoveSubItem(group->GetSubItem(group->GetSubItemsCount() - 1));
    // The channel number comes from the index part of the sensor item's data.
    const int channel = ChannelCategory::IndexOf(typeItem.GetData());
    for (const ChannelItemSpec& item : layout.ParameterItems(channel, code, texts))
        group->AddSubItem(MakeItem(item, bytes));
    group->AddSubItem(TextItem(texts.Text(kAddress), address, texts.Text(kInputAddressHelp)));
    group->Expand(true);
}

} // namespace

namespace ChannelGrid {

void AddIoGroups(CBCGPPropList& list, const ChannelTexts& texts, const IoCounts& counts, const ModuleAddresses& first,
                 const ChannelLayout& layout, const ChannelBytes& bytes) {
    // Both digital groups are added when either count is positive. A group whose own count is 0
    // stays empty.
    if (counts.INPUT > 0 || counts.OUTPUT > 0) {
        auto inputs = std::make_unique<CBCGPProp>(texts.Text(kDigitalInputs));
        if (counts.INPUT > 0)
            inputs->AddSubItem(
                TextItem(texts.Text(kXAddress), first.InputRangeText(counts.INPUT), texts.Text(kIoAddressHelp)));
        list.AddProperty(std::move(inputs));
        auto outputs = std::make_unique<CBCGPProp>(texts.Text(kDigitalOutputs));
        if (counts.OUTPUT > 0)
            outputs->AddSubItem(
                TextItem(texts.Text(kYAddress), first.OutputRangeText(counts.OUTPUT), texts.Text(kIoAddressHelp)));
        list.AddProperty(std::move(outputs));
    }
    // The layout decides whether the channel subgroups start expanded.
    const bool expanded = layout.GroupsExpanded();
    if (counts.AINPUT > 0)
        AddChannelGroups(list, texts, kAnalogInputs, layout.Inputs(counts.AINPUT, first, bytes, texts), bytes,
                         expanded);
    if (counts.AOUTPUT > 0)
        AddChannelGroups(list, texts, kAnalogOutputs, layout.Outputs(counts.AOUTPUT, first, bytes, texts), bytes,
                         expanded);
}

void StoreChange(CBCGPProp& item, const ChannelLayout& layout, const IoCounts& counts, ChannelBytes& bytes,
                 const ChannelTexts& texts) {
    const std::optional<ChannelItemSpec> spec =
        layout.FindItem(item.GetData(), counts.AINPUT, counts.AOUTPUT, bytes, texts);
    if (!spec)
        return;
    // A spec with storesAlways gives that code whatever the text.
    const std::optional<uint8_t> code = spec->CodeOf(item.GetValue());
    if (code)
        bytes.Set(spec->position, *code);
    // The rebuild runs even when no code matched. In that case Parameters gets no value and adds
    // no items.
    if (spec->rebuildsChannel)
        Rebuild(item, code, layout, bytes, texts);
}

} // namespace ChannelGrid
