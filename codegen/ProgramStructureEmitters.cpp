// Emitters of CStdCodeGenerator that give a unit's C its structure: step blocks (STL, RET), labels, jumps and
// calls, the watchdog with edge, and FOR/NEXT loops. Their state spans the networks of a unit.
#include "codegen/CStdCodeGenerator.h"

#include "codegen/CodeTemplate.h"
#include "plcrt/include/plc_layout.h"

#include <array>

namespace {

// CJ, CJP, CALL, CALLP (codes 30-33). A jump continues at the unit's jump switch with the label number; a call
// reads the subroutine's address from its P cell. The edge forms compare with a pulse memory.
constexpr std::array<const char*, 4> JumpTexts = {
    "if(stack&0x1){branch=f_read_ushort(&fa[0]);goto lbl_branch;}\r\n",
    "bit0=stack&0x1;bit1=%s;%s=bit0;if(bit0&&!bit1){branch=f_read_ushort(&fa[0]);goto lbl_branch;}\r\n",
    "if(stack&0x1){d0=f_read_uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n",
    "bit0=stack&0x1;bit1=%s;%s=bit0;if(bit0&&!bit1){d0=f_read_uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n"};

} // namespace

bool CStdCodeGenerator::EmitStl(const IlStatement& statement) {
    const QString step = OperandLvalue(statement, 0);
    if (step.isEmpty())
        return ParameterError(statement, 0);
    // An open block has no pending steps, so the new step gets index 0 after the block closes, as it should.
    const int index = m_state.m_pendingStepCount;
    // The run time describes at most PLC_STEP_MAX steps of one block.
    if (index >= PLC_STEP_MAX)
        return ParameterError(statement, 0);
    const CInstType* type = InstType(statement);
    const QString descriptor =
        type ? m_state.Encoder().EncodeOperand(*type, 0, OperandText(statement, 0),
                                               QStringLiteral("AUX_DATA->StepAddr[%1]").arg(index))
             : QString();
    if (descriptor.isEmpty())
        return ParameterError(statement, 0);
    if (m_state.m_stepBlockOpen)
        CloseStepBlock();
    m_state.m_stepPrologue += descriptor;
    if (m_state.m_pendingStepCount == 0)
        m_state.m_stepCondition = step;
    else
        m_state.m_stepCondition += QLatin1StringView("&&") + step;
    ++m_state.m_pendingStepCount;
    return true;
}

bool CStdCodeGenerator::EmitRet(const IlStatement&) {
    if (m_state.m_stepBlockOpen)
        CloseStepBlock();
    return true;
}

bool CStdCodeGenerator::EmitLabel(const IlStatement& statement) {
    const int number = m_state.Encoder().AddrElementNumber(OperandText(statement, 0));
    if (number < 0)
        return ParameterError(statement, 0);
    // The unit's jump switch reaches the label with goto: from outside a step block or a FOR loop that would skip
    // the initialisation of their variables.
    if (m_state.m_stepBlockOpen || m_state.m_openForCount > 0)
        return ParameterError(statement, 0);
    m_state.m_labels.push_back({number});
    Append(QLatin1StringView("LABLE%d:INST_NOP();\r\n"), {QString::number(number)});
    return true;
}

bool CStdCodeGenerator::EmitJumpOrCall(const IlStatement& statement) {
    const QString descriptor = EncodeFirstOperand(statement);
    if (descriptor.isEmpty())
        return ParameterError(statement, 0);
    const bool edge = statement.Code == 31 || statement.Code == 33;
    QString memory;
    if (edge) {
        memory = NewPulseMemory(statement);
        if (memory.isEmpty())
            return false;
    }
    QString text = descriptor;
    AppendTemplate(text, QLatin1StringView(JumpTexts[size_t(statement.Code - 30)]), {memory, memory});
    const QString condition = m_state.McCondition();
    if (condition.isEmpty())
        m_codeText += text;
    else
        Append(QLatin1StringView("if(%s){\r\n%s\r\n}"), {condition, text});
    return true;
}

bool CStdCodeGenerator::EmitWdtp(const IlStatement& statement) {
    const QString memory = NewPulseMemory(statement);
    if (memory.isEmpty())
        return false;
    // The memory follows the rung in every scan, so every rising edge refreshes the watchdog.
    Append(QLatin1StringView("if((stack&0x1)&&!%s){INST_WDT();}%s=stack&0x1;\r\n"), {memory, memory});
    return true;
}

bool CStdCodeGenerator::EmitFor(const IlStatement& statement) {
    const QString descriptor = EncodeFirstOperand(statement);
    if (descriptor.isEmpty())
        return ParameterError(statement, 0);
    m_codeText += descriptor;
    m_codeText += QLatin1StringView("{s16 i=0,w0=f_read_short(&fa[0]);for(;i<w0;i++){\r\n");
    ++m_state.m_openForCount;
    return true;
}

bool CStdCodeGenerator::EmitNext(const IlStatement&) {
    m_codeText += QLatin1StringView("}}\r\n");
    if (m_state.m_openForCount > 0)
        --m_state.m_openForCount;
    return true;
}
