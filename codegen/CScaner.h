#pragma once
#include "codegen/CTokenizer.h"
#include "codegen/IlStrayChar.h"
#include "codegen/IlToken.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

class CInstTypeTable;

// Classifies the tokenizer's tokens for the parser and recognises instruction mnemonics of the model's
// instruction types. Line ends are skipped; the end of the text is sticky.
class CScaner : public CTokenizer {
public:
    // The mnemonics are taken from the table now: instruction types added later do not reach this scanner.
    CScaner(const QString& text, const CInstTypeTable& instTypes);

    // Reads and classifies the next token; the record stays valid until the next call.
    const IlToken& ScanToken();
    // Fills the mnemonic map from the instruction types, in table order; a later type wins a shared name.
    void LoadInstructionNames();

    const CInstTypeTable& InstTypes() const { return m_instTypes; }
    // The first character met that IL text does not allow, if any.
    const std::optional<IlStrayChar>& StrayChar() const { return m_strayChar; }

private:
    // Hashes QString and QStringView alike, so words are looked up without copying them.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(QStringView word) const noexcept { return qHash(word); }
    };

    void ClassifyWord();
    void ClassifyCharacter(int raw);

    IlToken m_token;
    std::unordered_map<QString, int32_t, WordHash, std::equal_to<>> m_instructionWords;
    const CInstTypeTable& m_instTypes;
    std::optional<IlStrayChar> m_strayChar;
};
