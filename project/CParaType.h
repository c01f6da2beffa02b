#pragma once
#include "project/DataFormatCode.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CAddrType;
class CConfigCollection;
class CNumType;
class CXmlNodeWrapper;

// One operand of a ladder node type or instruction type: which addresses, bit groups and constants it
// accepts, and how its value is read.
class CParaType {
public:
    virtual ~CParaType() = default;

    // Fills the parameter type from a ParaType element. Address and numeric type IDs are resolved in the
    // catalogs being loaded; an ID they lack adds nothing. False for a null element.
    bool ReadParaType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs);

    // groupSize is n - 1 of a "Kn" bit group: BYTE allows K1, WORD K1-K4, DWORD K1-K8, other widths none.
    bool IsGroupSizeAllowed(int groupSize) const;

    // Shared, so that a parameter type kept beyond a reload of the catalogs keeps what it refers to.
    std::vector<std::shared_ptr<const CAddrType>> AddrTypes;      // addresses the operand accepts
    std::vector<std::shared_ptr<const CAddrType>> GroupAddrTypes; // bit address types accepted as "Kn" groups
    std::vector<std::shared_ptr<const CNumType>> NumTypes;        // at most one: the range of accepted constants
    int32_t DataType = DataFormatSigned;
    int32_t DataWidth = 16;
    bool IndirectAccess = false;
    int32_t Direction = 0; // 0 unspecified, 1 source, 2 destination, 3 both
    QString Name;          // empty for catalog parameter types
};
