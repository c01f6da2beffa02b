/*
 * Holds a fixed number of zero-initialized bytes and reads or writes them as little-endian
 * integers of 1, 2 or 4 bytes, or as copied or filled runs. Every path goes through Fits, so an
 * out-of-range offset never touches memory. Typed getters and setters widen or narrow around the
 * two private helpers ReadLE and WriteLE.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A fixed-size run of bytes with little-endian fields at any offset, aligned or not. Every access is
// bounds-checked: a read outside the record gives 0, a write outside it changes nothing and returns false.
template <std::size_t N> class ByteRecord {
public:
    static constexpr std::size_t kSize = N;

    // Tests offset <= N first, so N - offset cannot wrap and offset + length is never formed. For
    // example, with N=20, offset 18 and length 4 the test fails because 4 > 2.
    static constexpr bool Fits(std::size_t offset, std::size_t length) { return offset <= N && length <= N - offset; }

    uint8_t U8(std::size_t offset) const { return Fits(offset, 1) ? m_bytes[offset] : 0; }
    uint16_t U16(std::size_t offset) const { return static_cast<uint16_t>(ReadLE(offset, 2)); }
    // Reinterprets the 16 bits as signed: bytes 0xFE 0xFF read as 65534, then as -2.
    int16_t I16(std::size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(std::size_t offset) const { return ReadLE(offset, 4); }

    bool SetU8(std::size_t offset, uint8_t value) { return WriteLE(offset, 1, value); }
    bool SetU16(std::size_t offset, uint16_t value) { return WriteLE(offset, 2, value); }
    bool SetI16(std::size_t offset, int16_t value) { return WriteLE(offset, 2, static_cast<uint16_t>(value)); }
    bool SetU32(std::size_t offset, uint32_t value) { return WriteLE(offset, 4, value); }

    // Copies out.size() bytes starting at offset; all or nothing.
    bool CopyOut(std::size_t offset, std::span<uint8_t> out) const {
        if (!Fits(offset, out.size()))
            return false;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = m_bytes[offset + i];
        return true;
    }

    // Overwrites in.size() bytes starting at offset; all or nothing.
    bool CopyIn(std::size_t offset, std::span<const uint8_t> in) {
        if (!Fits(offset, in.size()))
            return false;
        for (std::size_t i = 0; i < in.size(); ++i)
            m_bytes[offset + i] = in[i];
        return true;
    }

    bool Fill(std::size_t offset, std::size_t length, uint8_t value) {
        if (!Fits(offset, length))
            return false;
        for (std::size_t i = 0; i < length; ++i)
            m_bytes[offset + i] = value;
        return true;
    }

    std::span<const uint8_t, N> Bytes() const { return m_bytes; }
    std::span<uint8_t, N> Bytes() { return m_bytes; }

    // Compares all N bytes, the record's only member.
    friend bool operator==(const ByteRecord&, const ByteRecord&) = default;

private:
    uint32_t ReadLE(std::size_t offset, std::size_t width) const {
        if (!Fits(offset, width))
            return 0;
        uint32_t value = 0;
        // Walks from the highest byte down, shifting earlier bytes up, so bytes 0x34 0x12 give
        // 0x1234.
        for (std::size_t i = width; i-- > 0;)
            value = (value << 8) | m_bytes[offset + i];
        return value;
    }

    bool WriteLE(std::size_t offset, std::size_t width, uint32_t value) {
        if (!Fits(offset, width))
            return false;
        // Stores the lowest byte first and shifts the value right after each byte, so width 2
        // keeps only the low 16 bits.
        for (std::size_t i = 0; i < width; ++i, value >>= 8)
            m_bytes[offset + i] = static_cast<uint8_t>(value);
        return true;
    }

    std::array<uint8_t, N> m_bytes{};
};
