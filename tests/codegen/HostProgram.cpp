#include "tests/codegen/HostProgram.h"

#include "codegen/CStdCodeGenerator.h"
#include "tests/codegen/CodeGenFixture.h"

namespace HostProgram {

namespace {

const char* const Locals = "volatile u32 stack=0;\r\nvolatile u32 branch=0;\r\nvolatile s8 bit0=0,bit1=0;\r\n"
                           "volatile s16 w0=0,w1=0;\r\nvolatile s32 d0=0,d1=0;\r\nFAddr fa[32]={0};\r\n";

} // namespace

std::string Text(GeneratorState& state, const std::vector<Unit>& units, QString& error) {
    QString head = QStringLiteral("#include \"sys_include.h\"\r\n");
    QString init = QStringLiteral("void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n");
    QString body;
    for (const Unit& unit : units) {
        if (unit.name != QLatin1String("USER_MAIN")) {
            head += QStringLiteral("void %1( );\r\n").arg(unit.name);
            QString cell;
            state.Encoder().AddrValueExpression(unit.name, cell);
            init +=
                QStringLiteral("fa[0].addr=0x60000000+%1;\r\nf_write_uint(&fa[0],(u32)&%2);\r\n").arg(cell, unit.name);
        }
        state.ResetGeneratorState();
        body += QStringLiteral("void %1( )\r\n{\r\n").arg(unit.name) + QLatin1String(Locals);
        for (const QString& network : unit.networks) {
            CStdCodeGenerator generator(NetworkText(network), state);
            QString c;
            if (!generator.GenerateStatements(c)) {
                error = generator.ErrorText() + QLatin1String(" in\n") + network;
                return {};
            }
            body += c;
        }
        QString cases;
        for (const CLableNode& label : state.Labels())
            cases += QStringLiteral("case %1:goto LABLE%1; break;").arg(label.Number);
        body += QStringLiteral("return;\r\nlbl_branch:switch(branch){ %1 case 63:break ;default:break;}\r\n}\r\n")
                    .arg(cases);
    }
    return (head + init + QStringLiteral("}\r\n") + body).toStdString();
}

} // namespace HostProgram
