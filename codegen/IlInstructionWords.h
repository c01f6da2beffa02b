#pragma once
#include "codegen/TextHash.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>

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
    const CInstTypeTable& m_instTypes;
    TextMap<int32_t> m_words;
};
