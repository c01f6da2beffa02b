/*
 * Hides the sixteen upload password bytes in a 64-byte block of random filler. Each byte is stored
 * at a fixed position, offset by its index times a filler byte at another fixed position.
 */
#include "project/UploadPasswordBlock.h"

#include <QRandomGenerator>

namespace {

// Byte i of the password sits at kHidden[i], offset by kKey[i] times i; no position is both.
constexpr std::array<std::size_t, 16> kKey{43, 3, 61, 8, 37, 52, 19, 37, 63, 12, 29, 55, 24, 5, 49, 21};
constexpr std::array<std::size_t, 16> kHidden{2, 16, 25, 60, 33, 62, 14, 57, 9, 48, 13, 22, 32, 44, 10, 11};

} // namespace

void ScramblePassword(std::span<const uint8_t, 16> password, std::span<uint8_t, 64> output) {
    QRandomGenerator* random = QRandomGenerator::global();
    for (uint8_t& byte : output)
        byte = static_cast<uint8_t>(random->generate());
    for (std::size_t i = 0; i < password.size(); ++i)
        output[kHidden[i]] = static_cast<uint8_t>(output[kKey[i]] * i + password[i]);
}

UploadPasswordBytes RecoverPassword(std::span<const uint8_t, 64> block) {
    UploadPasswordBytes password{};
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] = static_cast<uint8_t>(block[kHidden[i]] - block[kKey[i]] * i);
    return password;
}
