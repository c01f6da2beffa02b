#include "tests/plcsim/ModbusTables.h"

#include <algorithm>

namespace plcsim {

namespace {
constexpr int kWireAddresses = 65536;
}

ModbusTables::ModbusTables()
    : m_coils(kWireAddresses), m_inputs(kWireAddresses), m_inputRegs(kWireAddresses),
      m_holdingRegs(kWireAddresses), m_size{kWireAddresses, kWireAddresses, kWireAddresses, kWireAddresses} {}

void ModbusTables::setSize(Area area, int elements) {
    m_size[area] = std::clamp(elements, 0, kWireAddresses);
}

bool ModbusTables::bit(Area area, int address) const {
    return area == Coils ? m_coils.at(address) : m_inputs.at(address);
}

void ModbusTables::setBit(Area area, int address, bool on) {
    (area == Coils ? m_coils : m_inputs).at(address) = on;
}

std::uint16_t ModbusTables::reg(Area area, int address) const {
    return area == InputRegisters ? m_inputRegs.at(address) : m_holdingRegs.at(address);
}

void ModbusTables::setReg(Area area, int address, std::uint16_t value) {
    (area == InputRegisters ? m_inputRegs : m_holdingRegs).at(address) = value;
}

} // namespace plcsim
