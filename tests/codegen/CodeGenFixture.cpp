/*
 * Supports the code generator tests: SetUp loads the shipped model into the catalogs and builds a
 * generator state on them, Generate wraps IL lines as network text and translates them on that
 * shared state, and Lvalue::Bit spells expected bit lvalues.
 */
#include "tests/codegen/CodeGenFixture.h"

#include "codegen/CStdCodeGenerator.h"

#include <map>
#include <string>

void CodeGenTest::SetUp() {
    ASSERT_TRUE(LoadShippedModel(catalogs, "QX3-16MR"));
    NewBuild();
}

QString NetworkText(const QString& lines) {
    QString text;
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        text += QLatin1String("\r\n") + line;
    // For "LD X0\n\nOUT Y0" the empty part is skipped, giving "\r\nLD X0\r\nOUT Y0" followed by
    // U+FFFF.
    return text + QChar(0xFFFF);
}

CodeGenTest::Result CodeGenTest::Generate(const QString& lines) {
    // Every call runs on the same state, so what one network leaves there is seen by the next
    // until NewBuild.
    CStdCodeGenerator generator(NetworkText(lines), *state);
    Result result;
    result.ok = generator.GenerateStatements(result.c);
    result.error = generator.ErrorText();
    return result;
}

namespace Lvalue {

QString Bit(const char* area, int element) {
    static const std::map<std::string, const char*> bases = {{"X", "0x0000"},  {"Y", "0x0100"}, {"M", "0x0200"},
                                                             {"S", "0x0600"},  {"T", "0x0800"}, {"C", "0x0840"},
                                                             {"SM", "0x0880"}, {"N", "0x0900"}, {"PLS", "0x0920"}};
    // For ("M", 101) this gives PLC_BIT(0x0200+12,5); an area missing from the map makes at()
    // throw.
    return QStringLiteral("PLC_BIT(%1+%2,%3)").arg(QLatin1String(bases.at(area))).arg(element / 8).arg(element % 8);
}

} // namespace Lvalue
