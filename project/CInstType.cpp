/*
 * Reads the instruction catalog: each InstType element becomes a record whose attributes come from
 * one scan and whose operand types come from its ParaType children, read against the model's
 * catalogs. ReadParaTypes also serves ladder node types.
 */
#include "project/CInstType.h"

#include "project/CatalogValues.h"
#include "project/base/XmlAttributeScan.h"

std::vector<std::unique_ptr<CParaType>> ReadParaTypes(const CXmlNodeWrapper& element,
                                                      const CConfigCollection& catalogs) {
    std::vector<std::unique_ptr<CParaType>> params;
    CXmlNodeListWrapper children = element.FindChildren(QStringLiteral("ParaType"));
    // The count only bounds the loop; NextNode walks the children in document order, so operands
    // keep their order.
    for (int i = children.GetCount(); i > 0; --i) {
        auto param = std::make_unique<CParaType>();
        // Its result is not checked, so every ParaType child gives one entry.
        param->ReadParaType(children.NextNode(), catalogs);
        params.push_back(std::move(param));
    }
    return params;
}

bool CInstType::ReadInstType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs) {
    const bool read = XmlAttributeScan()
                          .Int(QStringLiteral("ID"), ID)
                          .Text(QStringLiteral("Name"), Name)
                          .Custom(QStringLiteral("Pulse"),
                                  [this](const QString& value) {
                                      // Only a true text sets the flag; other values leave it as
                                      // it was, false on a fresh record.
                                      if (IsTrueText(value))
                                          Pulse = true;
                                  })
                          .Text(QStringLiteral("Function"), Function)
                          .Int(QStringLiteral("DWordRangeBegin"), DWordRangeBegin)
                          .Run(element);
    // Operands are read only when the attributes were read, so a null element leaves Params as it
    // was.
    if (read)
        Params = ReadParaTypes(element, catalogs);
    return read;
}

bool CInstTypeTable::LoadInstTypes(const CXmlNodeWrapper& table, const CConfigCollection& catalogs) {
    // The per-record result is dropped; LoadRecords' own result, false for a null table, is
    // returned.
    return LoadRecords(table, QStringLiteral("InstType"), [&catalogs](CInstType& type, const CXmlNodeWrapper& element) {
        type.ReadInstType(element, catalogs);
    });
}
