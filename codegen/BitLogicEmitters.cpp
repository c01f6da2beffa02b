// Emitters of CStdCodeGenerator for the bit logic of a rung: contacts, coils, edges, pulse outputs, SET and RST,
// and master control. Bit 0 of the logic stack `stack` is the rung's current result.
#include "codegen/CStdCodeGenerator.h"

#include <algorithm>
#include <array>

namespace {

// Contacts LD, LDI, AND, ANI, OR, ORI (codes 1-6) on the operand's lvalue.
constexpr std::array<const char*, 6> ContactTexts = {"stack<<=1;stack|=%s;\r\n",
                                                     "stack<<=1;if(!%s)stack|=0x01;\r\n",
                                                     "if(!%s)stack&=0xFFFFFFFE;\r\n",
                                                     "if(%s)stack&=0xFFFFFFFE;\r\n",
                                                     "stack|=%s;\r\n",
                                                     "if(!%s)stack|=0x1;\r\n"};

// Edge contacts LDP, LDF, ANDP, ANDF, ORP, ORF (codes 8-13) on the operand's lvalue and a pulse memory holding
// the operand's value of the last scan.
constexpr std::array<const char*, 6> EdgeContactTexts = {"bit0=%s;stack<<=1;if(bit0&&(!%s))stack|=1; %s=bit0;\r\n",
                                                         "bit0=%s;stack<<=1;if((!bit0)&&(%s))stack|=1; %s=bit0;\r\n",
                                                         "bit0=%s;if(!(bit0&&(!%s)))stack&=0xFFFFFFFE; %s=bit0;\r\n",
                                                         "bit0=%s;if(!((!bit0)&&(%s)))stack&=0xFFFFFFFE; %s=bit0;\r\n",
                                                         "bit0=%s;if((bit0)&&(!%s))stack|=1; %s=bit0;\r\n",
                                                         "bit0=%s;if((!bit0)&&(%s))stack|=1; %s=bit0;\r\n"};

} // namespace

bool CStdCodeGenerator::EmitContact(const IlStatement& statement) {
    const QString bit = OperandLvalue(statement, 0);
    if (bit.isEmpty())
        return ParameterError(statement, 0);
    Append(QLatin1StringView(ContactTexts[size_t(statement.Code - 1)]), {bit});
    return true;
}

bool CStdCodeGenerator::EmitOut(const IlStatement& statement) {
    const QString output = OperandLvalue(statement, 0);
    if (output.isEmpty())
        return ParameterError(statement, 0);
    if (!m_state.m_stepCondition.isEmpty()) {
        const QString descriptor = EncodeFirstOperand(statement);
        if (descriptor.isEmpty())
            return ParameterError(statement, 0);
        m_codeText += descriptor;
        m_codeText += QLatin1StringView("INST_STEP_OUT((stack&0x1)&&step,fa);\r\n");
        return true;
    }
    // Under a switched-off MC level the output is forced off.
    AppendInContext({nullptr, "if(%s){%s=stack&0x1;}else{%s=0;}\r\n", "%s=stack&0x1;\r\n"}, {output, output});
    return true;
}

bool CStdCodeGenerator::EdgeOperands(const IlStatement& statement, QString& bit, QString& memory) {
    bit = OperandLvalue(statement, 0);
    // The pulse memory is taken, and checked, before the operand.
    memory = NewPulseMemory(statement);
    if (memory.isEmpty())
        return false;
    if (bit.isEmpty())
        return ParameterError(statement, 0);
    return true;
}

bool CStdCodeGenerator::EmitEdgeContact(const IlStatement& statement) {
    QString bit, memory;
    if (!EdgeOperands(statement, bit, memory))
        return false;
    Append(QLatin1StringView(EdgeContactTexts[size_t(statement.Code - 8)]), {bit, memory, memory});
    return true;
}

bool CStdCodeGenerator::EmitPulseOutput(const IlStatement& statement) {
    QString output, memory;
    if (!EdgeOperands(statement, output, memory))
        return false;
    // No step form; under a switched-off MC level neither the memory nor the output changes.
    if (statement.Code == 17)
        AppendInContext({nullptr, "if(%s){ bit0=stack&0x1;bit1=%s;%s=bit0;if(bit0&&!bit1){%s=0x1;}else{%s=0x0;}}\r\n",
                         "bit0=stack&0x1;bit1=%s;%s=bit0;if(bit0&&!bit1){%s=0x1;}else{%s=0x0;}\r\n"},
                        {memory, memory, output, output});
    else
        AppendInContext({nullptr, "if(%s){ bit0=stack&0x1;bit1=%s;%s=bit0;if(!bit0&&bit1){%s=0x1;}else{%s=0x0;}}\r\n",
                         "bit0=stack&0x1;bit1=%s;%s=bit0;if(!bit0&&bit1){%s=0x1;}else{%s=0x0;}\r\n"},
                        {memory, memory, output, output});
    return true;
}

bool CStdCodeGenerator::EmitSetReset(const IlStatement& statement) {
    const QString descriptor = EncodeFirstOperand(statement);
    if (descriptor.isEmpty())
        return ParameterError(statement, 0);
    m_codeText += descriptor;
    if (statement.Code == 19)
        AppendInContext({"INST_STEP_SET((stack&0x1)&&step,fa);\r\n", "if(%s){INST_SET(stack&0x1,fa);}\r\n",
                         "INST_SET(stack&0x1,fa);\r\n"});
    else // RST has no step form.
        AppendInContext({nullptr, "if(%s){INST_RST(stack&0x1,fa);}\r\n", "INST_RST(stack&0x1,fa);\r\n"});
    return true;
}

bool CStdCodeGenerator::EmitMc(const IlStatement& statement) {
    const QString level = OperandLvalue(statement, 0);
    if (level.isEmpty())
        return ParameterError(statement, 0);
    const QString relay = OperandLvalue(statement, 1);
    if (relay.isEmpty())
        return ParameterError(statement, 1);
    m_state.m_mcLevels.push_back({level});
    Append(QLatin1StringView("if(stack&0x01){%s=0x1;%s=0x1;}else{%s=0;%s=0;}\r\n"), {level, relay, level, relay});
    return true;
}

bool CStdCodeGenerator::EmitMcr(const IlStatement& statement) {
    const QString level = OperandLvalue(statement, 0);
    if (level.isEmpty())
        return ParameterError(statement, 0);
    // Only the most recent level of this nesting element closes; levels opened after it stay open.
    auto& levels = m_state.m_mcLevels;
    const auto found = std::find_if(levels.rbegin(), levels.rend(),
                                    [&level](const CMainCtrlNode& open) { return open.Condition == level; });
    if (found == levels.rend())
        return ParameterError(statement, 0);
    levels.erase(std::next(found).base());
    return true;
}
