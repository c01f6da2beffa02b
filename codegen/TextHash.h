#pragma once
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <functional>
#include <unordered_map>

// Hashes QString and QStringView alike, so a map keyed by text is searched with a view, without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept { return qHash(text); }
};

// A map keyed by text that is searched with views.
template <class Value> using TextMap = std::unordered_map<QString, Value, TextHash, std::equal_to<>>;
