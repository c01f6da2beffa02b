#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The 16-byte block that protected program units and user instructions store in place of their password:
// a known text encrypted with a key made from the password. It lets a password be tested, nothing more;
// the stored file format depends on it, so it must not change.
namespace PasswordVerifier {

using Block = std::array<uint8_t, 16>;

// The OEM code page bytes of the password, as many as it has characters and at most 16, then zeros.
Block MakeKey(const QString& password);

// The verifier to store for the password.
Block Make(const QString& password);

// True when the password is the one the verifier was made from.
bool Test(const QString& password, const Block& verifier);

using Maker = Block (*)(const QString& password);

// Make and Test for a lock's password: a failure of the cipher is shown as "EncryptException" and answers
// none, or false.
std::optional<Block> MakeShowingFailure(const QString& password, Maker make = &Make);
bool TestShowingFailure(const QString& password, const Block& verifier);

} // namespace PasswordVerifier
