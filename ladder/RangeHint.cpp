/*
 * Builds an operand editor's tip from the operand's parameter type. It walks the address-type
 * table twice, first for the plain address types the operand lists and then for the bit-group
 * types, which get a "Kn" prefix. It ends with the constant range of the first number type. The
 * lines are joined by newlines, so the table order decides the line order.
 */
#include "ladder/RangeHint.h"

#include "ladder/CLadderNode.h"
#include "ladder/CTextBox.h"
#include "project/CAddrType.h"
#include "project/CAddrTypeTable.h"
#include "project/CNumType.h"
#include "project/CParaType.h"

#include <QStringList>
#include <algorithm>

namespace {

// The counter compare whose constants follow the counter's width: 16-bit counters below C200, 32-bit above.
constexpr int kCounterCompareNode = 28;

// True when the accepted list holds a type with the same ID; null entries in the list never match.
bool Lists(const std::vector<std::shared_ptr<const CAddrType>>& accepted, const CAddrType& type) {
    return std::any_of(accepted.begin(), accepted.end(),
                       [&type](const std::shared_ptr<const CAddrType>& a) { return a && a->ID == type.ID; });
}

// Gives prefix, type prefix, then min~max, in octal when the master numbering system is 8 and in
// decimal otherwise; with base 8, a maximum of 255 prints as "377".
QString Range(const QString& prefix, const CAddrType& type) {
    const int base = type.MasterNumSys == 8 ? 8 : 10;
    return prefix + type.Prefix + QString::number(type.MasterMinValue, base) + QLatin1Char('~') +
           QString::number(type.MasterMaxValue, base);
}

} // namespace

QString BuildRangeHint(const CTextBox& box, const CAddrTypeTable& addrTypes) {
    const auto* node = dynamic_cast<const CLadderNode*>(box.GetParent());
    const CParaType* para = box.GetParaType();
    // A box whose parent is no ladder node, or that has no parameter type, gets an empty hint.
    if (node == nullptr || para == nullptr)
        return {};
    QStringList lines;
    for (int i = 0; i < addrTypes.GetCount(); ++i) {
        if (Lists(para->AddrTypes, *addrTypes.GetAt(i)))
            lines << Range(QString(), *addrTypes.GetAt(i));
    }
    for (int i = 0; i < addrTypes.GetCount(); ++i) {
        if (Lists(para->GroupAddrTypes, *addrTypes.GetAt(i)))
            lines << Range(QStringLiteral("Kn"), *addrTypes.GetAt(i));
    }
    // Only the first number type counts, and a null first entry adds no constant line.
    if (!para->NumTypes.empty() && para->NumTypes.front()) {
        const CNumType& num = *para->NumTypes.front();
        // The counter compare lists fixed ranges per counter width instead of the number type's
        // bounds.
        if (node->GetNodeTypeId() == kCounterCompareNode)
            lines << QStringLiteral("C0-199:0~32767\nC200-C255:-2147483648~2147483647");
        else
            lines << QStringLiteral("%1~%2").arg(num.MinValue).arg(num.MaxValue);
    }
    return lines.join(QLatin1Char('\n'));
}
