/*
 * Fills a parameter type from a ParaType element, resolving address and numeric type IDs through
 * the catalogs being loaded, and decides which "Kn" bit group sizes the parameter's data width
 * allows.
 */
#include "project/CParaType.h"

#include "project/CAddrType.h"
#include "project/CConfigCollection.h"
#include "project/CatalogValues.h"
#include "project/base/XmlAttributeScan.h"

bool CParaType::ReadParaType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs) {
    // Builds one attribute handler per target list. IDs missing from the address type table are
    // skipped silently.
    auto readAddrTypes = [&catalogs](std::vector<std::shared_ptr<const CAddrType>>& list) {
        return [&catalogs, &list](const QString& value) {
            for (int32_t id : ParseIdList(value)) {
                if (const CAddrType* type = catalogs.AddrTypeTable.FindAddrTypeByID(id))
                    list.push_back(type->Share());
            }
        };
    };
    return XmlAttributeScan()
        .Custom(QStringLiteral("AddrType"), readAddrTypes(AddrTypes))
        .Custom(QStringLiteral("GroupAddrType"), readAddrTypes(GroupAddrTypes))
        .Custom(QStringLiteral("NumType"),
                [this, &catalogs](const QString& value) {
                    // Text that is not a whole number, or an unknown ID, leaves NumTypes
                    // unchanged.
                    const auto id = WholeNumberOf(value);
                    if (!id)
                        return;
                    if (const CNumType* type = catalogs.NumTypeTable.FindNumType(*id))
                        NumTypes.push_back(type->Share());
                })
        .Custom(QStringLiteral("DataWidth"), [this](const QString& value) { DataWidth = DataWidthOfText(value); })
        .Custom(QStringLiteral("DataType"), [this](const QString& value) { DataType = DataTypeOfText(value); })
        .Custom(QStringLiteral("IndirectAccess"), [this](const QString& value) { IndirectAccess = IsTrueText(value); })
        .Custom(QStringLiteral("Direction"),
                [this](const QString& value) { Direction = DirectionOfText(value, Direction); })
        .Run(element);
}

bool CParaType::IsGroupSizeAllowed(int groupSize) const {
    int largest = -1;
    // For example, DataWidth 16 gives largest 3, so group sizes 0 to 3 (K1 to K4) pass. Any width
    // not listed leaves largest at -1, so no group size passes.
    switch (DataWidth) {
    case 8:
        largest = 0;
        break;
    case 16:
        largest = 3;
        break;
    case 32:
        largest = 7;
        break;
    default:
        break;
    }
    return groupSize >= 0 && groupSize <= largest;
}
