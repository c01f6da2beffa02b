#pragma once

#include <cstdint>
#include <vector>

namespace plcsim {

// The four Modbus areas of the simulated PLC, indexed by wire address (Modbus address - 1). The holding registers
// at wire addresses 9700 to 9755 are the 32-bit counters C200 to C255: one element per address, read and written
// as two registers, its low word first.
class ModbusTables {
public:
    enum Area { Coils, DiscreteInputs, InputRegisters, HoldingRegisters };
    static constexpr int kFirstCounter32 = 9700;
    static constexpr int kCounter32Count = 56;

    ModbusTables();

    // Elements in an area; requests reaching past it get exception 02.
    int size(Area area) const { return m_size[area]; }
    void setSize(Area area, int elements);

    bool bit(Area area, int address) const;
    void setBit(Area area, int address, bool on);
    // A register; at a 32-bit counter its low word (a single-register write keeps the high word).
    std::uint16_t reg(Area area, int address) const;
    void setReg(Area area, int address, std::uint16_t value);

    static bool isCounter32(Area area, int address) {
        return area == HoldingRegisters && address >= kFirstCounter32 && address < kFirstCounter32 + kCounter32Count;
    }
    // The counter at its wire address.
    std::int32_t counter32(int address) const;
    void setCounter32(int address, std::int32_t value);

    // The registers a request for `quantity` registers from `address` covers, and the elements they take.
    std::vector<std::uint16_t> registers(Area area, int address, int quantity) const;
    void setRegisters(Area area, int address, const std::vector<std::uint16_t>& values);
    int elementsOf(Area area, int address, int quantity) const;

private:
    std::vector<bool> m_coils, m_inputs;
    std::vector<std::uint16_t> m_inputRegs, m_holdingRegs;
    std::vector<std::int32_t> m_counters32;
    int m_size[4];
};

} // namespace plcsim
