// Emitters of CStdCodeGenerator for the built-in instructions that call a run-time function with operand
// descriptors: the timer and counter outputs and the compare contacts.
#include "codegen/CStdCodeGenerator.h"

#include "project/CAddrTypeTable.h"
#include "project/CConfigCollection.h"

bool CStdCodeGenerator::EmitTimer(const IlStatement& statement) {
    if (!EncodeOperands(statement))
        return false;
    // Unlike a function call the timer runs under a switched-off MC level or an ended step, with a false input.
    AppendInContext({"INST_TMR(((stack&0x1)&&step),fa);\r\n", "INST_TMR(((stack&0x1)&&%s),fa);\r\n",
                     "INST_TMR(stack&0x1,fa);\r\n"});
    return true;
}

bool CStdCodeGenerator::EmitCounter(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    if (!type)
        return UnsupportedInstruction(statement);
    const IlStatement* counter = statement.FirstChild;
    if (!type->Params.empty()) {
        const QString encoded =
            counter ? m_state.Encoder().EncodeOperand(*type, 0, counter->Text, SlotName(0)) : QString();
        if (encoded.isEmpty())
            return ParameterError(statement, 1);
        m_codeText += encoded;
    }
    if (type->Params.size() > 1) {
        // Counters from DWordRangeBegin on count in 32 bits, and their set value is read at that width, whatever
        // width the catalog gives it.
        QString number = counter->Text;
        const CAddrType* counterType = m_state.Catalogs().AddrTypeTable.FindAddrType(number);
        CParaType setValue = *type->Params[1];
        setValue.DataWidth = counterType && counterType->ParseAddrNumber(number) >= type->DWordRangeBegin ? 32 : 16;
        const IlStatement* operand = counter->Next;
        const QString encoded =
            operand ? m_state.Encoder().EncodeOperand(&setValue, operand->Text, SlotName(1)) : QString();
        if (encoded.isEmpty())
            return ParameterError(statement, 2);
        m_codeText += encoded;
    }
    // No step form.
    AppendInContext({nullptr, "bit0=stack&0x1;INST_CNT((bit0&&%s),fa);\r\n", "bit0=stack&0x1;INST_CNT(bit0,fa);\r\n"});
    return true;
}

bool CStdCodeGenerator::EmitCompare(const IlStatement& statement) {
    if (!EncodeOperands(statement))
        return false;
    // A compare is a contact: the outputs after it apply MC levels and steps.
    Append(QLatin1StringView("%s(&stack,fa);\r\n"), {CompareFunctionName(statement.Code)});
    return true;
}
