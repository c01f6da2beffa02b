/*
 * Builds the mnemonic map once from the instruction-type table and answers lookups from it.
 */
#include "codegen/IlInstructionWords.h"

#include "project/CInstType.h"

namespace {

constexpr size_t InstructionWordBuckets = 200;

} // namespace

IlInstructionWords::IlInstructionWords(const CInstTypeTable& instTypes) : m_instTypes(instTypes) {
    // The buckets are set before the loop, which avoids rehashing while the names go in.
    m_words.rehash(InstructionWordBuckets);
    for (const CInstType* type : m_instTypes.Records())
        m_words.insert_or_assign(type->Name, type->ID);
}

const std::pair<const QString, int32_t>* IlInstructionWords::Find(QStringView word) const {
    const auto found = m_words.find(word);
    // The entry lives in the map, which is never changed after construction, so the pointer stays
    // valid as long as this object.
    return found == m_words.end() ? nullptr : &*found;
}
