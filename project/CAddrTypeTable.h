#pragma once
#include "project/CAddrType.h"
#include "project/CatalogTable.h"
#include "project/OperandKind.h"

#include <QStringView>
#include <array>
#include <unordered_map>
#include <vector>

// The address types of a model in catalog order; every lookup by text takes the first type that accepts
// the text. Lookups run for every operand drawn or verified, so types are indexed by the first character
// of their prefix.
class CAddrTypeTable : private CatalogTable<CAddrType> {
public:
    // Replaces the table by the AddrType records of the element; a null element keeps it and gives false.
    bool LoadAddrTypes(const CXmlNodeWrapper& table);

    using CatalogTable<CAddrType>::GetCount;
    using CatalogTable<CAddrType>::GetAt;
    using CatalogTable<CAddrType>::Records;
    // The first address type with this ID, or null.
    const CAddrType* FindAddrTypeByID(int32_t id) const { return FindByID(id); }

    // The first type accepting the address text (any case), or null. On success the text becomes the
    // normalised address: the prefix and the number without leading zeros in the type's number system.
    const CAddrType* FindAddrType(QString& text) const;
    bool IsValidAddr(QStringView text) const;
    // A valid address of an index register.
    bool IsIndirectAddr(QStringView text) const;
    // A valid address that may be followed by an index register.
    bool IsIndirectAccess(QStringView text) const;

    // Takes an instruction operand apart into one of the ten operand kinds; false when it is none.
    bool ClassifyOperand(QStringView text, ClassifiedOperand& result) const;

private:
    struct Match {
        const CAddrType* type = nullptr;
        int32_t number = 0; // master element number
    };
    struct AddressParts; // an address operand, possibly followed by an index register

    // The first type accepting an upper-cased text.
    Match MatchUpper(QStringView upper) const;
    Match MatchText(QStringView text) const;
    // The normalised form of a matched upper-cased address text.
    static QString Normalised(const Match& match, QStringView upper);
    const std::vector<const CAddrType*>& Candidates(QStringView upper) const;
    void RebuildPrefixIndex();

    // An address operand (kind 7 or 8): an address, or an indexable address followed by an index register.
    bool ParseAddress(QStringView text, AddressParts& parts) const;
    // An address operand of kind 7 that is an index register.
    bool IsIndexRegisterOperand(QStringView text) const;
    bool ClassifyHex(QStringView text, ClassifiedOperand& result) const;
    bool ClassifyFloat(QStringView text, ClassifiedOperand& result) const;
    // What follows a constant's digits (from `end` of `rest`): nothing gives the plain kind, an index register
    // the indexed kind, anything else no operand.
    bool ClassifyConstantEnd(QStringView rest, qsizetype end, OperandKind plain, OperandKind indexed,
                             ClassifiedOperand& result) const;
    bool ClassifyK(QStringView text, ClassifiedOperand& result) const;

    // Types in table order by the first character of their prefix; types with an empty prefix are in every
    // list, and alone in m_emptyPrefix for texts whose first character begins no prefix.
    std::array<std::vector<const CAddrType*>, 128> m_byAsciiFirst;
    std::unordered_map<char16_t, std::vector<const CAddrType*>> m_byOtherFirst;
    std::vector<const CAddrType*> m_emptyPrefix;
};
