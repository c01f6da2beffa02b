#pragma once
#include "codegen/CTokenizer.h"
#include "codegen/IlInstructionWords.h"
#include "codegen/IlStrayChar.h"
#include "codegen/IlToken.h"

#include <QString>
#include <optional>

class CInstTypeTable;

// Classifies the tokenizer's tokens for the parser and recognises instruction mnemonics of the model's
// instruction types. Line ends are skipped; the end of the text is sticky.
class CScaner : public CTokenizer {
public:
    // The mnemonics are taken from the table now: instruction types added later do not reach this scanner.
    CScaner(const QString& text, const CInstTypeTable& instTypes);
    // Uses mnemonics made once for many texts; they must outlive the scanner.
    CScaner(const QString& text, const IlInstructionWords& words);

    // Reads and classifies the next token; the record stays valid until the next call.
    const IlToken& ScanToken();
    // Fills the mnemonic map from the instruction types, in table order; a later type wins a shared name.
    void LoadInstructionNames();

    const CInstTypeTable& InstTypes() const { return m_words->InstTypes(); }
    // The first character met that IL text does not allow, if any.
    const std::optional<IlStrayChar>& StrayChar() const { return m_strayChar; }

private:
    void ClassifyWord();
    void ClassifyCharacter(int raw);

    IlToken m_token;
    std::optional<IlInstructionWords> m_ownWords; // made by LoadInstructionNames
    const IlInstructionWords* m_words;
    std::optional<IlStrayChar> m_strayChar;
};
