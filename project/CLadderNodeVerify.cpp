/*
 * Checks an operand text against one operand box of a ladder node type and, when it fits, rewrites
 * it into display form. VerifyOperand resolves the text to an address and a symbol, classifies the
 * address with the address type table, and finds the node type and its parameter. AcceptedAddress
 * then decides by kind: constants against the parameter's first numeric range and IndirectAccess,
 * addresses against AddrTypes, and bit groups against GroupAddrTypes and the allowed group size.
 * The operand is reformatted only when a non-empty accepted address comes back.
 */
#include "project/CLadderNodeVerify.h"

#include "platform/Crt32.h"
#include "project/CConfigCollection.h"
#include "project/OperandKind.h"
#include "project/OperandText.h"

#include <algorithm>

namespace {

const QString kEmptyOperand = QStringLiteral("????");

// The constant of a main part "K10", "H1F" or "F1.50", without its letter, within the first numeric type.
bool IsConstantInRange(const CParaType& param, const ClassifiedOperand& operand) {
    // Needs a non-empty NumTypes; AcceptedAddress checks this before calling. Only the first
    // numeric type bounds the value.
    const CNumType& range = *param.NumTypes.front();
    // Drops the leading letter. Parsing must then consume every digit (end == size), so "K10x"
    // fails even though "10" parses.
    const QStringView digits = QStringView(operand.MainPart).mid(1);
    qsizetype end = 0;
    switch (operand.Kind) {
    case OperandKind::HexConstant:
    case OperandKind::IndexedHexConstant: {
        // Read unsigned, compared signed: H80000000 and above count as negative.
        const auto value = static_cast<int32_t>(Crt32::StrToUL(digits, 16, &end));
        return end == digits.size() && value >= range.MinValue && value <= range.MaxValue;
    }
    case OperandKind::DecimalConstant:
    case OperandKind::IndexedDecimalConstant: {
        // For example, "K10" gives digits "10", end 2 equals size 2, and 10 is then checked
        // against MinValue..MaxValue.
        const int32_t value = Crt32::StrToL(digits, 10, &end);
        return end == digits.size() && value >= range.MinValue && value <= range.MaxValue;
    }
    default: {
        // The parsed value is rounded to float precision before it is compared with the integer
        // bounds.
        const double value = static_cast<float>(Crt32::StrToD(digits, &end));
        return end == digits.size() && value >= range.MinValue && value <= range.MaxValue;
    }
    }
}

bool IsIndexedConstant(OperandKind kind) {
    return kind == OperandKind::IndexedHexConstant || kind == OperandKind::IndexedDecimalConstant ||
           kind == OperandKind::IndexedFloatConstant;
}

bool Contains(const std::vector<std::shared_ptr<const CAddrType>>& types, const CAddrType* type) {
    return std::ranges::any_of(types,
                               [type](const std::shared_ptr<const CAddrType>& entry) { return entry.get() == type; });
}

// The index register part, normalised; empty when it is no index register.
QString NormalisedIndexRegister(const CAddrTypeTable& addrTypes, const QString& indexPart) {
    QString index = indexPart;
    // Only an indirect-address type counts as an index register. Any other text, or an unknown
    // one, yields empty, which rejects the operand.
    const CAddrType* type = addrTypes.FindAddrType(index);
    return type && type->IndirectAddr ? index : QString();
}

} // namespace

QString CLadderNodeVerify::AcceptedAddress(const CAddrTypeTable& addrTypes, const CParaType* param,
                                           const ClassifiedOperand& operand) {
    if (!param)
        return {};
    const OperandKind kind = operand.Kind;
    const bool indexed = kind == OperandKind::IndexedAddress || kind == OperandKind::IndexedBitGroup;
    // The kinds ordered before PlainAddress are the constant kinds, so this branch relies on the
    // enum's order.
    if (kind < OperandKind::PlainAddress) {
        if (param->NumTypes.empty() || !IsConstantInRange(*param, operand))
            return {};
        // An indexed constant is accepted only by a parameter that allows indirect access.
        if (IsIndexedConstant(kind) && !param->IndirectAccess)
            return {};
        // A constant is returned as written, with its index part still attached.
        return operand.MainPart + operand.IndexPart;
    }
    QString main = operand.MainPart;
    const CAddrType* type = addrTypes.FindAddrType(main);
    if (!type)
        return {};
    QString index;
    if (indexed) {
        index = NormalisedIndexRegister(addrTypes, operand.IndexPart);
        if (index.isEmpty())
            return {};
    }
    switch (kind) {
    case OperandKind::PlainAddress:
    case OperandKind::IndexedAddress:
        // The address type must be one of the parameter's own, and an indexed address also needs
        // IndirectAccess.
        if (!Contains(param->AddrTypes, type) || (indexed && !param->IndirectAccess))
            return {};
        return main + index;
    case OperandKind::BitGroup:
    case OperandKind::IndexedBitGroup:
        // An indexed group does not ask for the parameter's IndirectAccess.
        if (!Contains(param->GroupAddrTypes, type) || !param->IsGroupSizeAllowed(operand.GroupSize))
            return {};
        // GroupSize is n - 1. For example, GroupSize 3 on main "M0" with no index gives "K4M0".
        return QLatin1Char('K') + QString::number(operand.GroupSize + 1) + main + index;
    default:
        return {};
    }
}

bool CLadderNodeVerify::VerifyOperand(const OperandContext& context, int32_t nodeTypeId, int paramIndex,
                                      QString& operand) const {
    if (operand.isEmpty()) {
        operand = kEmptyOperand;
        return false;
    }
    QString addr;
    QString symbol;
    ResolveOperandText(context, operand, addr, symbol);
    // Without catalogs nothing can be checked, so the operand is left unchanged.
    if (!context.catalogs)
        return false;
    const CConfigCollection& catalogs = *context.catalogs;
    ClassifiedOperand classified;
    if (!catalogs.AddrTypeTable.ClassifyOperand(addr, classified))
        return false;
    const CLadderNodeType* nodeType = catalogs.LadderNodeTypeTable.FindLadderNodeType(nodeTypeId);
    if (!nodeType)
        return false;
    // GetParam returns null past the last operand, and AcceptedAddress then gives an empty text.
    const QString accepted = AcceptedAddress(catalogs.AddrTypeTable, nodeType->GetParam(paramIndex), classified);
    if (accepted.isEmpty())
        return false;
    // This is the only path that rewrites a non-empty operand, so a rejected text stays as typed.
    FormatOperandDisplay(context, operand, accepted, symbol);
    return true;
}
