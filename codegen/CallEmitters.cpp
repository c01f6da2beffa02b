// Emitters of CStdCodeGenerator for the built-in instructions that call a run-time function with operand
// descriptors: the timer and counter outputs and the compare contacts.
#include "codegen/CStdCodeGenerator.h"

#include "project/CAddrTypeTable.h"
#include "project/CConfigCollection.h"

bool CStdCodeGenerator::EmitTimer(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    if (!type)
        return UnsupportedInstruction(statement);
    QString setup;
    if (!EncodeOperands(statement, *type, setup))
        return false;
    m_codeText += setup;
    // Unlike a function call the timer runs under a switched-off MC level or an ended step, with a false input.
    if (!m_state.m_stepCondition.isEmpty()) {
        m_codeText += QLatin1StringView("INST_TMR(((stack&0x1)&&step),fa);\r\n");
        return true;
    }
    const QString condition = m_state.McCondition();
    if (!condition.isEmpty())
        Append(QLatin1StringView("INST_TMR(((stack&0x1)&&%s),fa);\r\n"), {condition});
    else
        m_codeText += QLatin1StringView("INST_TMR(stack&0x1,fa);\r\n");
    return true;
}

bool CStdCodeGenerator::EmitCounter(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    if (!type)
        return UnsupportedInstruction(statement);
    QString setup;
    const IlStatement* operand = statement.FirstChild;
    bool wide = false;
    for (size_t i = 0; i < type->Params.size() && i < 2; ++i, operand = operand->Next) {
        const int number = int(i) + 1;
        if (!operand)
            return ParameterError(statement, number);
        const QString& slot = SlotName(int(i));
        if (i == 0) {
            const QString encoded = m_state.Encoder().EncodeOperand(*type, 0, operand->Text, slot);
            if (encoded.isEmpty())
                return ParameterError(statement, number);
            setup += encoded;
            // Counters from DWordRangeBegin on count in 32 bits.
            QString counter = operand->Text;
            if (const CAddrType* counterType = m_state.Catalogs().AddrTypeTable.FindAddrType(counter))
                wide = counterType->ParseAddrNumber(counter) >= type->DWordRangeBegin;
            continue;
        }
        // The set value is read at the counter's width, whatever width the catalog gives it.
        CParaType setValue = *type->Params[1];
        setValue.DataWidth = wide ? 32 : 16;
        const QString encoded = m_state.Encoder().EncodeOperand(&setValue, operand->Text, slot);
        if (encoded.isEmpty())
            return ParameterError(statement, number);
        setup += encoded;
    }
    m_codeText += setup;
    const QString condition = m_state.McCondition();
    if (!condition.isEmpty())
        Append(QLatin1StringView("bit0=stack&0x1;INST_CNT((bit0&&%s),fa);\r\n"), {condition});
    else
        m_codeText += QLatin1StringView("bit0=stack&0x1;INST_CNT(bit0,fa);\r\n");
    return true;
}

bool CStdCodeGenerator::EmitCompare(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    if (!type)
        return UnsupportedInstruction(statement);
    QString setup;
    if (!EncodeOperands(statement, *type, setup))
        return false;
    m_codeText += setup;
    Append(QLatin1StringView("%s(&stack,fa);\r\n"), {CompareFunctionName(statement.Code)});
    return true;
}
