/*
 * Table-driven check of ChannelGrid::StoreChange. Each case builds a zeroed byte buffer and
 * applies its preset bytes. It then stores one grid item whose value is the case's text and whose
 * data packs the category and index. The layout comes from ChannelLayout::ForModel for a base unit
 * and from ChannelLayout::ForModule for a module, both with default ConfigPageRules. The expected
 * buffer is the preset buffer with at most one byte replaced, so a stray write or a missing write
 * fails the case.
 */
#include "config/ChannelGrid.h"
#include "config/ChannelTexts.h"
#include "config/ConfigPageRules.h"
#include "platform/widgets/CBCGPProp.h"
#include "tests/support/PelmiraDialogTest.h"

#include <map>
#include <vector>

namespace {

// Picks both the buffer shape (96 bytes from position 100, or 16 bytes from 0) and which
// ChannelLayout factory reads `code`.
enum Grid { BaseUnit, Module };

class ChannelChangeTest : public PelmiraDialogTest {};

// What a changed channel item stores: the base unit's bytes by block offset, a module's by channel number.
TEST_F(ChannelChangeTest, ChangedItemsStoreTheirCodes) {
    const ChannelTexts texts([this](int id) { return m_resources.LoadString(id); });
    const IoCounts base{0, 0, 8, 4};
    const IoCounts module{0, 0, 4, 2};
    // One stored change. `position` is an absolute block position, so the buffer index is position
    // minus the origin. For the base-unit case {1001, 1, "12", 113, 12}, buffer byte 13 must
    // become 12.
    const struct {
        Grid grid;
        int32_t code;
        IoCounts counts;
        std::map<int, uint8_t> preset;
        int category;
        int index;
        const char16_t* text;
        int position; // -1: nothing is written
        uint8_t value;
    } cases[] = {
        {BaseUnit, 1036, base, {}, 1000, 0, u"Pt100", 108, 1},
        {BaseUnit, 1036, base, {}, 1001, 1, u"12", 113, 12},
        {BaseUnit, 1036, base, {{109, 2}}, 1002, 1, u"4", 117, 2},
        {BaseUnit, 1036, base, {}, 1003, 0, u"10K", 116, 6},
        {BaseUnit, 1036, base, {}, 1004, 3, u"3950", 123, 10},
        {BaseUnit, 1036, base, {}, 1000, 0, u"电压型", -1, 0},
        {BaseUnit, 1056, base, {}, 1001, 4, u"5", 118, 5},
        {BaseUnit, 1056, base, {{128, 5}}, 1004, 2, u"2600", 128, 0},
        {BaseUnit, 1050, base, {}, 1000, 1, u"电流型", 112, 1},
        {BaseUnit, 1050, base, {{120, 1}}, 1000, 3, u"电压型", 120, 0},
        {BaseUnit, 1050, base, {}, 1000, 4, u"TC-K", 124, 9},
        {BaseUnit, 1050, base, {{124, 1}}, 1002, 4, u"3", 126, 1},
        {BaseUnit, 1050, {0, 0, 40, 0}, {}, 1004, 22, u"2800", -1, 0},
        {BaseUnit, 2010, base, {}, 1000, 1, u"PT100", 109, 1},
        {BaseUnit, 1010, base, {{108, 1}}, 1000, 0, u"K-TC", 108, 0},
        {BaseUnit, 1032, base, {{108, 5}}, 1000, 0, u"电压型", 108, 0},
        {BaseUnit, 1032, base, {}, 1000, 0, u"abc", -1, 0},
        {BaseUnit, 1032, base, {}, 2000, 6, u"电流型", 114, 1},
        {BaseUnit, 1037, base, {}, 1000, 0, u"PT1000", 108, 2},
        {BaseUnit, 1051, base, {}, 1000, 2, u"NTC", 110, 3},
        {BaseUnit, 1031, base, {{112, 1}}, 2000, 4, u"电压型", 112, 0},
        {BaseUnit, 1045, base, {}, 1000, 0, u"电压型 5V", 108, 1},
        {BaseUnit, 1045, base, {}, 2000, 0, u"电流型", 115, 1},
        {BaseUnit, 1011, base, {}, 2000, 5, u"电流型", 113, 1},
        {BaseUnit, 1017, base, {}, 1000, 3, u"电压型（0V~10V）", -1, 0},
        {BaseUnit, 3120, base, {}, 1000, 0, u"电压型", -1, 0},
        {Module, 1412, module, {}, 1000, 2, u"电流型", 2, 1},
        {Module, 1412, module, {}, 1001, 1, u"25", 9, 25},
        {Module, 1412, module, {}, 2000, 5, u"电流型", 5, 1},
        {Module, 1412, {0, 0, 20, 0}, {}, 1000, 10, u"电流型", -1, 0},
        {Module, 1415, module, {}, 2000, 4, u"电流型", -1, 0},
        {Module, 1413, module, {{0, 9}}, 1000, 0, u"NTC", 0, 0},
        {Module, 1413, module, {}, 1001, 3, u"7", 7, 7},
        {Module, 1414, module, {{1, 5}}, 1000, 1, u"TC-K", 1, 1},
        {Module, 1414, module, {}, 1001, 0, u"2", 4, 2},
        {Module, 2010, module, {}, 1000, 3, u"PT100", 3, 1},
        {Module, 2011, module, {}, 2000, 4, u"电流型", 4, 1},
        {Module, 2038, module, {}, 1000, 0, u"电流型", 0, 1},
        {Module, 2013, {0, 0, 2, 2}, {}, 1000, 3, u"电流型", 3, 1},
        {Module, 2013, {0, 0, 2, 2}, {}, 1000, 5, u"K-TC", -1, 0},
        {Module, 2027, module, {}, 1000, 0, u"Pt100", 0, 1},
        {Module, 2027, module, {{0, 1}}, 1002, 0, u"4", 8, 2},
        {Module, 2027, module, {}, 1004, 1, u"2800", 13, 1},
        {Module, 1520, module, {}, 1000, 0, u"电流型", -1, 0},
    };
    const ConfigPageRules rules;
    // `rules` and `texts` are shared, but each case builds fresh buffers, so no case sees
    // another's writes.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(testing::Message() << c.code << " " << c.category << ":" << c.index << " " << text.toStdString());
        std::vector<uint8_t> bytes(c.grid == BaseUnit ? 96 : 16);
        const int origin = c.grid == BaseUnit ? 100 : 0;
        // Presets stand for bytes already set. In the case with {{109, 2}} that writes 117, byte
        // 109 must still hold 2 afterwards.
        for (const auto& [position, value] : c.preset)
            bytes[static_cast<std::size_t>(position - origin)] = value;
        // Copied after the presets, so the one byte set next is the only difference allowed.
        std::vector<uint8_t> expected = bytes;
        if (c.position >= 0)
            expected[static_cast<std::size_t>(c.position - origin)] = c.value;
        // The result is checked on `bytes`, not on channelBytes, so StoreChange's writes must
        // reach this vector.
        ChannelBytes channelBytes(bytes, origin);
        const ChannelLayout layout =
            c.grid == BaseUnit ? ChannelLayout::ForModel(c.code, rules) : ChannelLayout::ForModule(c.code, rules);
        // The item's data is category × 65536 + index: category 1001 with index 1 gives
        // 65,601,537.
        CBCGPProp item(QStringLiteral("item"), text, QString(), static_cast<uint32_t>(c.category * 65536 + c.index));
        ChannelGrid::StoreChange(item, layout, c.counts, channelBytes, texts);
        EXPECT_EQ(bytes, expected);
    }
}

} // namespace
