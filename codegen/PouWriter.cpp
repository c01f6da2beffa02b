/*
 * Writes a program unit to a file as text, either as each network's IL lines or as one C function.
 * For the C form, GeneratePouCode writes a fixed head and locals, then each network's C, then the
 * jump switch. Each network's C comes from a fresh CStdCodeGenerator on the shared GeneratorState,
 * which collects the labels that JumpSwitch turns into cases.
 */
#include "codegen/PouWriter.h"

#include "codegen/CStdCodeGenerator.h"
#include "codegen/GeneratorState.h"
#include "ladder/CLogicProg.h"
#include "ladder/IlEmission.h"
#include "ladder/TransientBranchTree.h"
#include "project/base/OemText.h"
#include "project/base/OutputLines.h"

namespace {

const QLatin1StringView LineEnd("\r\n");
// Opens the function body and declares the variables that the generated statements use, such as
// stack, branch, bit0, w0, d0 and fa; the closing brace comes from JumpSwitch.
const QLatin1StringView Locals("{\r\n"
                               "volatile u32 stack=0;\r\n"
                               "volatile u32 branch=0;\r\n"
                               "volatile s8 bit0=0,bit1=0;\r\n"
                               "volatile s16 w0=0,w1=0;\r\n"
                               "volatile s32 d0=0,d1=0;\r\n"
                               "FAddr fa[32]={0};\r\n");

// "void USER_MAIN( )" for the main program, "void P3( )" for subroutine P3; empty for a unit of another type.
QString FunctionHead(const CLogicProg& unit) {
    switch (unit.GetType()) {
    case CLogicProg::MainProgram:
        return QStringLiteral("void USER_MAIN( )\r\n");
    case CLogicProg::Subroutine:
    case CLogicProg::InterruptProgram:
        return QLatin1String("void ") + unit.GetAddressLabel() + QLatin1String("( )\r\n");
    default:
        return {};
    }
}

// Jumps in the networks set branch and goto lbl_branch, and the switch sends them on to their
// label; label 5 gives "case 5:goto LABLE5; break;". The leading "return;" keeps the normal flow
// out of the switch, and any other number leaves the switch and ends the function.
QString JumpSwitch(const GeneratorState& generator) {
    QString cases;
    for (const CLableNode& label : generator.Labels()) {
        const QString number = QString::number(label.Number);
        cases += QLatin1String("case ") + number + QLatin1String(":goto LABLE") + number + QLatin1String("; break;");
    }
    return QLatin1String("return;\r\nlbl_branch:switch(branch){ ") + cases +
           QLatin1String(" case 63:break ;default:break;}\r\n}\r\n");
}

} // namespace

bool WriteNetworkIL(IlEmission& emission, QIODevice& file, CLogicProg& unit, CNetwork& network) {
    QStringList lines;
    if (!emission.EmitNetwork(unit, network, lines))
        return false;
    QString text;
    for (const QString& line : lines)
        text += line + LineEnd;
    return WriteOemText(text, file);
}

bool WritePouListing(IlEmission& emission, CLogicProg& unit, QIODevice& file, const std::stop_token& stop) {
    for (CNetwork* network : unit.GetNetworks()) {
        if (stop.stop_requested() || !WriteNetworkIL(emission, file, unit, *network))
            return false;
    }
    return true;
}

bool GenerateNetworkCode(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, CNetwork& network,
                         QIODevice& file) {
    // A diagram without a root produces no code and counts as success, without running the
    // emission.
    const TransientBranchTree tree(network.GetDiagram());
    if (!tree.Root())
        return true;
    QString il;
    {
        QStringList lines;
        if (!emission.EmitNetwork(unit, network, lines))
            return false;
        for (const QString& line : lines)
            il += LineEnd + line;
    }
    il += QChar(0xFFFF);
    // The translator is new for each network, but the state it shares carries labels, step blocks
    // and open FOR loops across the unit's networks.
    CStdCodeGenerator translator(il, generator);
    QString c;
    if (!translator.GenerateStatements(c)) {
        AddOutputLine(translator.ErrorText());
        return false;
    }
    return WriteOemText(c, file);
}

bool GeneratePouCode(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, QIODevice& file,
                     const std::stop_token& stop) {
    if (!WriteOemText(FunctionHead(unit) + Locals, file))
        return false;
    bool networksWritten = true;
    for (CNetwork* network : unit.GetNetworks()) {
        if (stop.stop_requested() || !GenerateNetworkCode(emission, generator, unit, *network, file)) {
            networksWritten = false;
            break;
        }
    }
    // The switch is written even after a failed or stopped network, so the function's braces stay
    // balanced, and the result is still false.
    return WriteOemText(JumpSwitch(generator), file) && networksWritten;
}
