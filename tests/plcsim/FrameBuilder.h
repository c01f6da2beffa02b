#pragma once

#include <QByteArray>
#include <cstdint>

// Small helpers that lay out command frames and little- and big-endian fields.
namespace plcsim {

constexpr std::uint8_t kFrameMark = 0xA5;
constexpr std::uint8_t kNetworkStation = 0x5A;
constexpr std::uint8_t kNetworkModbusStation = 0xFF;

// [station][A5][L lo][L hi][code][payload][sum8].
QByteArray commandFrame(std::uint8_t station, std::uint8_t code, const QByteArray& payload);

// Recomputes the trailing checksum after a frame was altered.
void resealCommandFrame(QByteArray& frame);

void appendLe16(QByteArray& out, std::uint16_t value);
void appendLe32(QByteArray& out, std::uint32_t value);
void appendBe16(QByteArray& out, std::uint16_t value);
std::uint16_t le16(const QByteArray& in, int at);
std::uint32_t le32(const QByteArray& in, int at);
std::uint16_t be16(const QByteArray& in, int at);

} // namespace plcsim
