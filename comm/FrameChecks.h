#pragma once
#include <cstdint>

// Whether a received frame is whole: the tests the packet links (TCP, USB) apply to a reply that arrived
// in one piece.

// A command frame whose own length L (0 counting as 1) lies within `count` and whose byte L-1 is the
// additive checksum of the bytes before it.
bool CommandFrameHolds(const uint8_t* bytes, int count);

// A Modbus RTU frame of at least two bytes whose last two bytes are the CRC of the ones before them.
bool ModbusFrameHolds(const uint8_t* bytes, int count);
