#pragma once
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <unordered_map>

class CInstType;
class CInstTypeTable;

// The instruction mnemonics of a model: instruction type ID by Name, taken from the instruction-type table in
// table order (a later type wins a shared name). A build makes one and shares it with the scanner of every
// network, since the catalog cannot change while the build runs.
class IlInstructionWords {
public:
    explicit IlInstructionWords(const CInstTypeTable& instTypes);

    // The entry of a mnemonic (case matters), or null.
    const std::pair<const QString, int32_t>* Find(QStringView word) const;

    const CInstTypeTable& InstTypes() const { return m_instTypes; }

private:
    // Hashes QString and QStringView alike, so words are looked up without copying them.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(QStringView word) const noexcept { return qHash(word); }
    };

    const CInstTypeTable& m_instTypes;
    std::unordered_map<QString, int32_t, WordHash, std::equal_to<>> m_words;
};
