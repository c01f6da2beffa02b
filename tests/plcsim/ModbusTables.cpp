/*
 * Keeps the four simulated Modbus areas as plain arrays sized for every 16-bit wire address, plus
 * a separate array of 32-bit counters laid over a range of holding registers. Single-register
 * access at a counter address touches only its low word. The bulk methods registers and
 * setRegisters expand each counter element into two registers, low word first, so one element can
 * fill two slots of a request. elementsOf turns a register quantity into the element count that it
 * spans, for comparison with size().
 */
#include "tests/plcsim/ModbusTables.h"

#include <algorithm>

namespace plcsim {

namespace {
// 65536 covers every value a 16-bit address field can carry, so the arrays are indexed directly by
// wire address.
constexpr int kWireAddresses = 65536;

std::uint16_t LowWord(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
}
std::uint16_t HighWord(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16);
}
// Inverse of LowWord and HighWord: Words(0x5678, 0x1234) gives 0x12345678, and -1 splits into
// 0xFFFF and 0xFFFF and joins back to -1.
std::int32_t Words(std::uint16_t low, std::uint16_t high) {
    return static_cast<std::int32_t>(std::uint32_t{low} | std::uint32_t{high} << 16);
}
} // namespace

// Every area starts at the full 65536 elements, so no request is out of range until setSize
// shrinks an area.
ModbusTables::ModbusTables()
    : m_coils(kWireAddresses), m_inputs(kWireAddresses), m_inputRegs(kWireAddresses), m_holdingRegs(kWireAddresses),
      m_counters32(kCounter32Count), m_size{kWireAddresses, kWireAddresses, kWireAddresses, kWireAddresses} {}

void ModbusTables::setSize(Area area, int elements) {
    // The limit is clamped to the storage; a negative count becomes 0, which puts every request in
    // that area past the end. Storage itself keeps its full length.
    m_size[area] = std::clamp(elements, 0, kWireAddresses);
}

bool ModbusTables::bit(Area area, int address) const {
    // at() throws std::out_of_range outside 0..65535; any area other than Coils reads the discrete
    // inputs.
    return area == Coils ? m_coils.at(address) : m_inputs.at(address);
}

void ModbusTables::setBit(Area area, int address, bool on) {
    (area == Coils ? m_coils : m_inputs).at(address) = on;
}

std::uint16_t ModbusTables::reg(Area area, int address) const {
    // Checked first because counter addresses also exist in m_holdingRegs, whose slots there are
    // then never used.
    if (isCounter32(area, address))
        return LowWord(counter32(address));
    return area == InputRegisters ? m_inputRegs.at(address) : m_holdingRegs.at(address);
}

void ModbusTables::setReg(Area area, int address, std::uint16_t value) {
    if (isCounter32(area, address)) {
        // Only the low word changes: counter 0x00010005 written with 0x0009 becomes 0x00010009.
        setCounter32(address, Words(value, HighWord(counter32(address))));
        return;
    }
    (area == InputRegisters ? m_inputRegs : m_holdingRegs).at(address) = value;
}

std::int32_t ModbusTables::counter32(int address) const {
    // Takes the wire address, so 9700 is index 0 and 9755 is index 55; any other address throws
    // through at().
    return m_counters32.at(address - kFirstCounter32);
}

void ModbusTables::setCounter32(int address, std::int32_t value) {
    m_counters32.at(address - kFirstCounter32) = value;
}

std::vector<std::uint16_t> ModbusTables::registers(Area area, int address, int quantity) const {
    std::vector<std::uint16_t> values;
    // Counts registers, not elements. Address 9699, quantity 4 gives register 9699, both words of
    // 9700 and only the low word of 9701. A quantity of 0 or less returns an empty list.
    for (int element = address; static_cast<int>(values.size()) < quantity; ++element) {
        if (!isCounter32(area, element)) {
            values.push_back(reg(area, element));
            continue;
        }
        values.push_back(LowWord(counter32(element)));
        if (static_cast<int>(values.size()) < quantity)
            values.push_back(HighWord(counter32(element)));
    }
    return values;
}

void ModbusTables::setRegisters(Area area, int address, const std::vector<std::uint16_t>& values) {
    std::size_t next = 0;
    for (int element = address; next < values.size(); ++element) {
        if (!isCounter32(area, element)) {
            setReg(area, element, values[next++]);
            continue;
        }
        const std::uint16_t low = values[next++];
        // When the values run out after a counter's low word, the counter keeps its old high word.
        const std::uint16_t high = next < values.size() ? values[next++] : HighWord(counter32(element));
        setCounter32(element, Words(low, high));
    }
}

int ModbusTables::elementsOf(Area area, int address, int quantity) const {
    int elements = 0;
    // Address 9699, quantity 4: covered becomes 1, then 3, then 5, so 3 elements. A quantity of 0
    // or less gives 0.
    for (int covered = 0; covered < quantity; ++elements)
        covered += isCounter32(area, address + elements) ? 2 : 1;
    return elements;
}

} // namespace plcsim
