#pragma once
#include <optional>

// The Caps Lock, Num Lock and Scroll Lock keys: whether each is on.
struct LockKeyStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyStates&) const = default;
};

namespace LockKeys {

// The states the X server's keyboard indicators show, a lock whose indicator the keyboard lacks being off; none on
// a window system that does not tell them (offscreen, Wayland).
std::optional<LockKeyStates> ReadFromWindowSystem();

} // namespace LockKeys
