#pragma once

#include <cstdint>
#include <vector>

namespace plcsim {

// The four Modbus areas of the simulated PLC, indexed by wire address (Modbus address - 1).
class ModbusTables {
public:
    enum Area { Coils, DiscreteInputs, InputRegisters, HoldingRegisters };

    ModbusTables();

    // Elements in an area; requests reaching past it get exception 02.
    int size(Area area) const { return m_size[area]; }
    void setSize(Area area, int elements);

    bool bit(Area area, int address) const;
    void setBit(Area area, int address, bool on);
    std::uint16_t reg(Area area, int address) const;
    void setReg(Area area, int address, std::uint16_t value);

private:
    std::vector<bool> m_coils, m_inputs;
    std::vector<std::uint16_t> m_inputRegs, m_holdingRegs;
    int m_size[4];
};

} // namespace plcsim
