#pragma once
#include <array>
#include <cstdint>
#include <span>

// The 64-byte block that carries the upload password in a package: sixteen password bytes hidden at fixed
// positions among random filler. It only obscures the password: anyone holding a package can read it back, as
// the PLC does.
using UploadPasswordBlock = std::array<uint8_t, 64>;
using UploadPasswordBytes = std::array<uint8_t, 16>;

// Fills the block with random bytes and hides the password in it.
void ScramblePassword(std::span<const uint8_t, 16> password, std::span<uint8_t, 64> output);
// The sixteen password bytes hidden in a block.
UploadPasswordBytes RecoverPassword(std::span<const uint8_t, 64> block);
