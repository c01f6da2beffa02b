#pragma once
#include "config/ChannelLayout.h"
#include "config/model/ModuleAddressAllocation.h"

class CBCGPProp;
class CBCGPPropList;
class ChannelTexts;

// The I/O groups shared by the base unit's and the bus modules' property grids, built from a channel layout
// over the bytes the page edits, and the storing of a changed channel item into those bytes.
namespace ChannelGrid {

// "数字量输入" and "数字量输出" with the address ranges of the counts from the first addresses (both groups when either
// count is above 0), then "模拟量输入" and "模拟量输出" with the layout's channel groups when their counts are.
void AddIoGroups(CBCGPPropList& list, const ChannelTexts& texts, const IoCounts& counts, const ModuleAddresses& first,
                 const ChannelLayout& layout, const ChannelBytes& bytes);

// A channel item the user changed: stores the code of its text (a text that matches nothing stores nothing)
// and, after a temperature sensor type change, rebuilds the channel's parameter items.
void StoreChange(CBCGPProp& item, const ChannelLayout& layout, const IoCounts& counts, ChannelBytes& bytes,
                 const ChannelTexts& texts);

} // namespace ChannelGrid
