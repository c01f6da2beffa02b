/*
 * Resolves an operand text to an address type and number of the current model, which a Modbus
 * request can then be built from.
 */
#include "ladder/WatchedElement.h"

#include "ladder/LadderHost.h"
#include "project/CConfigCollection.h"
#include "project/CModAddr.h"
#include "project/OperandContext.h"

WatchedElement WatchedElement::OfOperand(const LadderHost& host, const QString& operand) {
    const CConfigCollection* catalogs = CurrentOperandContext().catalogs;
    // Without catalogs in the operand context there is no element to watch.
    if (!catalogs)
        return {};
    QString address;
    QString symbol;
    host.ResolveOperandText(operand, address, symbol);
    // The type is found from the resolved address text; an address of no known type gives the
    // empty element.
    const CAddrType* type = catalogs->AddrTypeTable.FindAddrType(address);
    return type ? WatchedElement{type, type->ParseAddrNumber(address)} : WatchedElement{};
}

bool WatchedElement::MakeRequest(int32_t width, CModAddr& request) const {
    return type && request.SetElement(*type, number, width);
}
