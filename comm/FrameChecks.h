#pragma once
#include <cstdint>

// Whether a received frame is whole: the tests the packet links (TCP, USB) apply to a reply that arrived
// in one piece.

// A command frame whose own length L (0 counting as 1) lies within `count` and whose byte L-1 is the
// additive checksum of the bytes before it.
bool CommandFrameHolds(const uint8_t* bytes, int count);

// A Modbus RTU frame of at least two bytes whose last two bytes are the CRC of the ones before them.
bool ModbusFrameHolds(const uint8_t* bytes, int count);

// For links that deliver a reply byte by byte: a Modbus reply is whole once it has the length its function
// gives (an exception 5 bytes, a read 5 plus its byte count, a write 8) and its CRC holds, so a shorter run
// of bytes whose tail happens to match the CRC does not end it early. Replies of other functions end at the
// first CRC that holds, and so does the bare CRC of nothing (FF FF).
bool ModbusReplyComplete(const uint8_t* bytes, int count);
