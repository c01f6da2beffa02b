#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Item data of the channel items: category × 65536 + index.
namespace ChannelCategory {
inline constexpr int InputType = 1000;
inline constexpr int FilterDepth = 1001;
inline constexpr int WireCount = 1002;
inline constexpr int Resistance = 1003;
inline constexpr int BValue = 1004;
inline constexpr int OutputType = 2000;

constexpr uint32_t Data(int category, int index) {
    return static_cast<uint32_t>(category) * 65536u + static_cast<uint32_t>(index);
}
constexpr int Of(uint32_t data) {
    return static_cast<int>(data / 65536u);
}
constexpr int IndexOf(uint32_t data) {
    return static_cast<int>(data % 65536u);
}
} // namespace ChannelCategory

// The channel bytes a grid edits, addressed by position: block offsets 100 to 195 on the base unit's I/O page,
// channel numbers 0 to 15 of a slot record on the module page. A position outside reads 0 and writes nothing.
class ChannelBytes {
public:
    ChannelBytes(std::span<uint8_t> bytes, int origin) : m_bytes(bytes), m_origin(origin) {}

    bool Holds(int position) const {
        return position >= m_origin && position - m_origin < static_cast<int>(m_bytes.size());
    }
    // At or after the end: every later position too.
    bool IsPastEnd(int position) const { return position - m_origin >= static_cast<int>(m_bytes.size()); }
    uint8_t Get(int position) const { return Holds(position) ? m_bytes[Offset(position)] : 0; }
    void Set(int position, uint8_t value) {
        if (Holds(position))
            m_bytes[Offset(position)] = value;
    }

private:
    std::size_t Offset(int position) const { return static_cast<std::size_t>(position - m_origin); }

    std::span<uint8_t> m_bytes;
    int m_origin;
};

// One item of a channel group: what it shows, what it offers and where a choice is stored.
struct ChannelItemSpec {
    QString name;
    QString description;
    uint32_t data = 0;                   // 0 for an item whose value never changes
    QStringList codeTexts;               // code k shows codeTexts[k]; a chosen text stores its position here
    QString otherwise;                   // shown for every other code, and always by an item without a byte
    QStringList options;                 // offered choices; none for a fixed text
    bool allowEdit = false;              // typed text accepted besides the options
    int position = -1;                   // the byte of the code; -1 for none
    std::optional<uint8_t> storesAlways; // stored whatever the chosen text
    std::optional<uint8_t> zeroShownAs;  // the code a stored 0 becomes when the item is shown
    std::optional<uint8_t> forcedOnShow; // the code stored whenever the item is shown
    bool rebuildsChannel = false;        // a temperature sensor type: the parameter items follow it

    QString ShowText(uint8_t code) const {
        return position >= 0 && code < codeTexts.size() ? codeTexts[code] : otherwise;
    }
    // The code a chosen text stores; none for a text that matches nothing.
    std::optional<uint8_t> CodeOf(const QString& text) const {
        if (storesAlways)
            return storesAlways;
        const qsizetype index = codeTexts.indexOf(text);
        return index >= 0 ? std::optional<uint8_t>(static_cast<uint8_t>(index)) : std::nullopt;
    }
};

// One channel group: "通道n", its items, then its address item.
struct ChannelGroupSpec {
    int channel = 0;
    std::vector<ChannelItemSpec> items;
    QString address;
    QString addressDescription;
};
