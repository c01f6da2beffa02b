/*
 * Helpers for the IL front-end tests: one registers instruction types in a table, and one flattens
 * a parsed statement list into a single comparable string.
 */
#include "tests/codegen/IlTestCatalog.h"

#include <QStringList>
#include <memory>

namespace IlTestCatalog {

// Only the number of parameters matters; each is a default CParaType.
void AddInstType(CInstTypeTable& table, int id, const QString& name, int operandCount) {
    auto type = std::make_unique<CInstType>();
    type->ID = id;
    type->Name = name;
    for (int i = 0; i < operandCount; ++i)
        type->Params.push_back(std::make_unique<CParaType>());
    table.Add(std::move(type));
}

void AddLdOutMov(CInstTypeTable& table) {
    AddInstType(table, 1, QStringLiteral("LD"), 1);
    AddInstType(table, 2, QStringLiteral("OUT"), 1);
    AddInstType(table, 3, QStringLiteral("MOV"), 2);
}

std::string Dump(const IlStatement* first) {
    QStringList statements;
    // Statements follow Next; a null first statement gives an empty string.
    for (const IlStatement* statement = first; statement; statement = statement->Next) {
        QString text = QStringLiteral("%1:%2:%3@%4")
                           .arg(statement->Kind)
                           .arg(statement->Code)
                           .arg(statement->Text)
                           .arg(statement->Line);
        QStringList operands;
        for (const IlStatement* operand = statement->FirstChild; operand; operand = operand->Next)
            operands << QStringLiteral("%1:%2:%3@%4")
                            .arg(operand->Kind)
                            .arg(operand->Code)
                            .arg(operand->Text)
                            .arg(operand->Line);
        // A statement without operands gets no parentheses, e.g. "1:7:OUT@2" rather than
        // "1:7:OUT@2()".
        if (!operands.isEmpty())
            text += QLatin1Char('(') + operands.join(QLatin1Char(' ')) + QLatin1Char(')');
        statements << text;
    }
    return statements.join(QStringLiteral(" | ")).toStdString();
}

} // namespace IlTestCatalog
