/*
 * Serves Modbus RTU requests from ModbusTables. handle() first applies faults that replace the
 * reply, then dispatches on the function byte at offset 1 to one reader or writer. Each of these
 * checks frame length, quantity and address range before touching the tables and returns an
 * exception reply on the first failure. Replies carry the request's station and function, and
 * writes change the tables before the reply is built.
 */
#include "tests/plcsim/ModbusHandler.h"

#include "tests/plcsim/Checksums.h"
#include "tests/plcsim/FrameBuilder.h"

#include <vector>

namespace plcsim {

namespace {

constexpr int kIllegalFunction = 1;
constexpr int kIllegalAddress = 2;
constexpr int kIllegalValue = 3;
constexpr int kDeviceFailure = 4;

// Address and quantity come from be16 and are never negative, so only the upper end needs
// checking.
bool fits(const ModbusTables& tables, ModbusTables::Area area, int address, int quantity) {
    return address + quantity <= tables.size(area);
}

} // namespace

QByteArray ModbusHandler::handle(const QByteArray& frame, const AppliedFaults& faults) {
    // Checked before parsing, so these faults answer any frame, even one with an unknown function.
    if (faults.has(FaultKind::BareFfFf))
        return QByteArray(2, '\xFF');
    if (const auto code = faults.value(FaultKind::ModbusException))
        return exception(frame, *code ? *code : kDeviceFailure);

    QByteArray reply;
    switch (frame.at(1)) {
    case 1:
        reply = readBits(frame, ModbusTables::Coils);
        break;
    case 2:
        reply = readBits(frame, ModbusTables::DiscreteInputs);
        break;
    case 3:
        reply = readRegisters(frame, ModbusTables::HoldingRegisters);
        break;
    case 4:
        reply = readRegisters(frame, ModbusTables::InputRegisters);
        break;
    case 5:
        reply = writeCoil(frame);
        break;
    case 6:
        reply = writeRegister(frame);
        break;
    case 16:
        reply = writeRegisters(frame);
        break;
    default:
        return exception(frame, kIllegalFunction);
    }
    // The old CRC is cut off and the byte count lowered while the data stays. A one-register read
    // then says 1 byte but carries 2, and gets a fresh CRC. The size check needs at least one data
    // byte.
    if (faults.has(FaultKind::ByteCountMismatch) && frame.at(1) >= 1 && frame.at(1) <= 4 && reply.size() > 5) {
        reply = reply.left(reply.size() - 2);
        reply[2] = static_cast<char>(reply.at(2) - 1);
        reply = withCrc(reply);
    }
    return reply;
}

QByteArray ModbusHandler::readBits(const QByteArray& frame, ModbusTables::Area area) {
    // An 8-byte request: station, function, address, quantity and CRC, the 16-bit fields
    // big-endian.
    if (frame.size() != 8)
        return exception(frame, kIllegalValue);
    const int address = be16(frame, 2);
    const int quantity = be16(frame, 4);
    if (quantity < 1 || quantity > 2000)
        return exception(frame, kIllegalValue);
    if (!fits(m_tables, area, address, quantity))
        return exception(frame, kIllegalAddress);
    // Bits are packed low bit first. For 10 coils, 2 bytes are returned and coil 9 lands in byte
    // 1, bit 1.
    QByteArray data((quantity + 7) / 8, '\0');
    for (int i = 0; i < quantity; ++i)
        if (m_tables.bit(area, address + i))
            data[i / 8] = static_cast<char>(data.at(i / 8) | (1 << (i % 8)));
    QByteArray reply = frame.left(2);
    reply.append(static_cast<char>(data.size()));
    reply.append(data);
    return withCrc(reply);
}

QByteArray ModbusHandler::readRegisters(const QByteArray& frame, ModbusTables::Area area) {
    if (frame.size() != 8)
        return exception(frame, kIllegalValue);
    const int address = be16(frame, 2);
    const int quantity = be16(frame, 4);
    if (quantity < 1 || quantity > 125)
        return exception(frame, kIllegalValue);
    // The range is checked against the number of elements ModbusTables counts for these registers,
    // not against the register count itself.
    if (!fits(m_tables, area, address, m_tables.elementsOf(area, address, quantity)))
        return exception(frame, kIllegalAddress);
    QByteArray reply = frame.left(2);
    reply.append(static_cast<char>(2 * quantity));
    for (const std::uint16_t value : m_tables.registers(area, address, quantity))
        appendBe16(reply, value);
    return withCrc(reply);
}

// Only FF00 (on) and 0000 (off) are accepted. The reply echoes the request unchanged, CRC
// included.
QByteArray ModbusHandler::writeCoil(const QByteArray& frame) {
    if (frame.size() != 8)
        return exception(frame, kIllegalValue);
    const int address = be16(frame, 2);
    const int value = be16(frame, 4);
    if (value != 0xFF00 && value != 0)
        return exception(frame, kIllegalValue);
    if (!fits(m_tables, ModbusTables::Coils, address, 1))
        return exception(frame, kIllegalAddress);
    m_tables.setBit(ModbusTables::Coils, address, value == 0xFF00);
    return frame;
}

QByteArray ModbusHandler::writeRegister(const QByteArray& frame) {
    if (frame.size() != 8)
        return exception(frame, kIllegalValue);
    const int address = be16(frame, 2);
    if (!fits(m_tables, ModbusTables::HoldingRegisters, address, 1))
        return exception(frame, kIllegalAddress);
    m_tables.setReg(ModbusTables::HoldingRegisters, address, be16(frame, 4));
    return frame;
}

QByteArray ModbusHandler::writeRegisters(const QByteArray& frame) {
    if (frame.size() < 9)
        return exception(frame, kIllegalValue);
    const int address = be16(frame, 2);
    const int quantity = be16(frame, 4);
    const int byteCount = static_cast<std::uint8_t>(frame.at(6));
    // The frame is 9 + byteCount bytes: 7 header bytes, the data and a 2-byte CRC. Quantity is
    // 1-123, and the byte count must be exactly two per register.
    if (quantity < 1 || quantity > 123 || byteCount != 2 * quantity || frame.size() != 9 + byteCount)
        return exception(frame, kIllegalValue);
    const ModbusTables::Area area = ModbusTables::HoldingRegisters;
    if (!fits(m_tables, area, address, m_tables.elementsOf(area, address, quantity)))
        return exception(frame, kIllegalAddress);
    std::vector<std::uint16_t> values;
    for (int i = 0; i < quantity; ++i)
        values.push_back(be16(frame, 7 + 2 * i));
    m_tables.setRegisters(area, address, values);
    // The reply is the request's first six bytes, through the quantity, with a new CRC.
    return withCrc(frame.left(6));
}

// Exception reply: the function with its top bit set, then the code. For example, function 3
// becomes 0x83.
QByteArray ModbusHandler::exception(const QByteArray& frame, int code) {
    QByteArray reply = frame.left(2);
    reply[1] = static_cast<char>(reply.at(1) | 0x80);
    reply.append(static_cast<char>(code));
    return withCrc(reply);
}

} // namespace plcsim
