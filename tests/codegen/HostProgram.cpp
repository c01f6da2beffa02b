/*
 * Assembles a compilable C file from IL program units and runs it on the host harness. Text passes
 * each network of each unit through CStdCodeGenerator and wraps each unit in a function with fixed
 * locals, a return, and a jump switch over the labels that unit recorded. Head is then prepended,
 * and its USER_INIT stores each subroutine's function address in that subroutine's cell.
 * BuildAndRun writes the text to disk, builds it and executes a script. EveryInputCombination
 * supplies the exhaustive four-input script.
 */
#include "tests/codegen/HostProgram.h"

#include "codegen/CStdCodeGenerator.h"
#include "tests/codegen/CodeGenFixture.h"

#include <fstream>

namespace HostProgram {

namespace {

const char* const Locals = "volatile u32 stack=0;\r\nvolatile u32 branch=0;\r\nvolatile s8 bit0=0,bit1=0;\r\n"
                           "volatile s16 w0=0,w1=0;\r\nvolatile s32 d0=0,d1=0;\r\nFAddr fa[32]={0};\r\n";

} // namespace

QString Head(const GeneratorState& state, const QStringList& subroutines) {
    QString head = QStringLiteral("#include \"sys_include.h\"\r\n");
    QString init = QStringLiteral("void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n");
    for (const QString& label : subroutines) {
        head += QStringLiteral("void %1( );\r\n").arg(label);
        QString cell;
        state.Encoder().AddrValueExpression(label, cell);
        init += QStringLiteral("fa[0].addr=0x60000000+%1;\r\nf_write_uint(&fa[0],(u32)&%2);\r\n").arg(cell, label);
    }
    return head + init + QStringLiteral("}\r\n");
}

std::string Text(GeneratorState& state, const std::vector<Unit>& units, QString& error) {
    QStringList subroutines;
    for (const Unit& unit : units) {
        // Every unit except USER_MAIN counts as a subroutine, so it gets a prototype and an
        // address entry in USER_INIT.
        if (unit.name != QLatin1String("USER_MAIN"))
            subroutines.append(unit.name);
    }
    QString body;
    for (const Unit& unit : units) {
        // Resetting per unit clears the previous unit's labels, MC levels and step state, while
        // pulse memory numbers keep counting, so two units never share a pulse memory.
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
    return (Head(state, subroutines) + body).toStdString();
}

plchost::Outcome BuildAndRun(const std::string& text, const std::string& folder, const plchost::Script& script) {
    const std::string source = folder + "/program.c";
    // Binary mode keeps the generated \r\n line ends exactly as written.
    std::ofstream(source, std::ios::binary) << text;
    const plchost::Program program({source}, folder);
    EXPECT_TRUE(program.Built()) << program.Log();
    plchost::Outcome outcome = program.Execute(script);
    EXPECT_TRUE(outcome.ok) << outcome.error;
    return outcome;
}

plchost::Script EveryInputCombination() {
    plchost::Script script;
    script.Init();
    for (int inputs = 0; inputs < 16; ++inputs) {
        for (int bit = 0; bit < 4; ++bit)
            script.Set(plchost::BitOf(PLC_AREA_X, bit), (inputs >> bit) & 1);
        script.Scan().Dump();
    }
    return script;
}

} // namespace HostProgram
