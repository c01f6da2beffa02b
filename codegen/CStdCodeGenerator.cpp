/*
 * Emits the C text of one network's IL statements through three hooks of CCodeGenerator.
 * BeginStatement opens a pending step block, EmitBuiltIn writes the built-in codes, and
 * EmitFunctionCall calls an instruction type's run-time function. Errors are left in m_errorText.
 * Each line takes the form that fits where the statement stands: inside a step block, under an MC
 * level, or outside both. The state that spans networks (step condition, step prologue, pending
 * step count, pulse counter) lives in the shared GeneratorState. Operands become the descriptors
 * fa[0] onwards through the state's encoder before a run-time call.
 */
#include "codegen/CStdCodeGenerator.h"

#include "codegen/CodeTemplate.h"
#include "project/CConfigCollection.h"

#include <algorithm>
#include <array>

namespace {

const QLatin1StringView UnsupportedMessage("No support instruction:%s!");
const QLatin1StringView ParameterMessage("Line:%d the parameter %d is wrong!");
const QLatin1StringView PulseMessage("Line:%d too many pulse node was used!");

constexpr int StlCode = 27;
constexpr int FirstCompareCode = 42;
constexpr int CompareCodeCount = 54;
// The descriptors fa[0] to fa[31] that each unit function declares.
constexpr int DescriptorCount = 32;

// The step block around the statements of the steps: it runs while its condition holds and once more in the
// scan in which the condition ends, so that the steps' outputs are switched off in that scan.
const QLatin1StringView StepBlockOpening("bit0=%s;bit1=%s;%s=bit0;\r\nif((bit0)||(!bit0&&bit1)){\r\n%swhile(1){u8 "
                                         "step=%s;%s=step;stack|=0x1;\r\n");

// An ASCII letter or underscore comes first, then letters, digits or underscores: "Set_1" passes,
// while "2x" and an empty name do not.
bool IsCIdentifier(QStringView name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

} // namespace

// Built once; the index is not checked, so callers keep it in 0..31.
const QString& CStdCodeGenerator::SlotName(int index) {
    static const std::array<QString, DescriptorCount> names = [] {
        std::array<QString, DescriptorCount> result;
        for (int i = 0; i < DescriptorCount; ++i)
            result[size_t(i)] = QStringLiteral("fa[%1]").arg(i);
        return result;
    }();
    return names[size_t(index)];
}

CStdCodeGenerator::CStdCodeGenerator(const QString& ilText, GeneratorState& state)
    : CCodeGenerator(ilText, state.Words()), m_state(state) {}

QString CStdCodeGenerator::CompareFunctionName(int code) {
    static const std::array<QString, CompareCodeCount> names = [] {
        constexpr const char* Groups[] = {"CMP", "DCMP", "RCMP"};
        constexpr const char* Relations[] = {"E", "NE", "HE", "LE", "H", "L"};
        constexpr const char* Forms[] = {"LD", "AND", "OR"};
        std::array<QString, CompareCodeCount> result;
        // Each group takes 18 slots and each relation 3, with the form varying fastest. Code 46 is
        // index 4, which is relation 1 and form 1: "INST_CMP_ANDNE".
        for (int group = 0; group < 3; ++group) {
            for (int relation = 0; relation < 6; ++relation) {
                for (int form = 0; form < 3; ++form)
                    result[size_t(18 * group + 3 * relation + form)] =
                        QStringLiteral("INST_%1_%2%3").arg(Groups[group], Forms[form], Relations[relation]);
            }
        }
        return result;
    }();
    // Code 60 is index 18, the first DCMP name; codes outside 42-95 give an empty name.
    const int index = code - FirstCompareCode;
    return index >= 0 && index < CompareCodeCount ? names[size_t(index)] : QString();
}

bool CStdCodeGenerator::EmitBuiltIn(const IlStatement& statement) {
    // Codes 1-41 are dispatched by number; every other code, in or out of the compare range, goes
    // to EmitCompare.
    switch (statement.Code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return EmitContact(statement);
    case 7:
        return EmitOut(statement);
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return EmitEdgeContact(statement);
    case 14:
        return EmitMc(statement);
    case 15:
        return EmitMcr(statement);
    case 16:
        return EmitFixedText(QLatin1StringView("if(stack&0x01){stack&=0xFFFFFFFE;;}else{stack|=0x1;};\r\n"));
    case 17:
    case 18:
        return EmitPulseOutput(statement);
    case 19:
    case 20:
        return EmitSetReset(statement);
    case 21:
        return EmitFixedText(QLatin1StringView("INST_NOP();\r\n"));
    case 22:
        return EmitFixedText(QLatin1StringView("if(stack&0x01){stack>>=1;}else{stack>>=0x2;stack<<=0x1;}\r\n"));
    case 23:
        return EmitFixedText(QLatin1StringView("if(stack&0x1){stack>>=0x1;stack|=0x1;}else{stack>>=0x1;};\r\n"));
    case 24:
        return EmitFixedText(QLatin1StringView("if(stack&0x01){stack<<=1;stack|=0x01;}else{stack<<=1;};\r\n"));
    case 25:
        return EmitFixedText(QLatin1StringView("if(stack&0x02){stack|=0x01;;}else{stack&=0xFFFFFFFE;};\r\n"));
    case 26:
        return EmitFixedText(QLatin1StringView("stack>>=1;\r\n"));
    case StlCode:
        return EmitStl(statement);
    case 28:
        return EmitRet(statement);
    case 29:
        return EmitLabel(statement);
    case 30:
    case 31:
    case 32:
    case 33:
        return EmitJumpOrCall(statement);
    case 34:
        return EmitFixedText(QLatin1StringView("INST_EI();\r\n"));
    case 35:
        return EmitFixedText(QLatin1StringView("INST_DI();\r\n"));
    case 36:
        return EmitFixedText(QLatin1StringView("if(stack&0x1){INST_WDT();}\r\n"));
    case 37:
        return EmitWdtp(statement);
    case 38:
        return EmitFor(statement);
    case 39:
        return EmitNext(statement);
    case 40:
        return EmitTimer(statement);
    case 41:
        return EmitCounter(statement);
    default:
        return EmitCompare(statement);
    }
}

bool CStdCodeGenerator::UnsupportedInstruction(const IlStatement& statement) {
    m_errorText = FillTemplate(UnsupportedMessage, {statement.Text});
    return false;
}

bool CStdCodeGenerator::BeginStatement(const IlStatement& statement) {
    // STL statements are let through, so the step block opens at the first statement of another
    // code while steps are pending.
    if (statement.Code == StlCode || m_state.m_pendingStepCount == 0)
        return true;
    AppendTemplate(m_state.m_stepPrologue, QLatin1StringView("AUX_DATA->StepCount=%d;\r\n"),
                   {QString::number(m_state.m_pendingStepCount)});
    // The pulse memory keeps the condition of the previous scan. The block therefore also runs in
    // the scan where the condition has just turned off (bit0 clear, bit1 set).
    const QString memory = NewPulseMemory(statement);
    if (memory.isEmpty())
        return false;
    const QString& condition = m_state.m_stepCondition;
    // The six fields fill the template in order: condition and memory for the edge test, the
    // memory again to store it, the prologue, the condition as the step flag, and the memory once
    // more.
    Append(StepBlockOpening, {condition, memory, memory, m_state.m_stepPrologue, condition, memory});
    m_state.m_stepBlockOpen = true;
    m_state.m_pendingStepCount = 0;
    return true;
}

void CStdCodeGenerator::CloseStepBlock() {
    // The loop breaks unless the step was on at entry and its condition has turned off since. In
    // that case it runs once more with step clear and then breaks, so it runs at most twice. The
    // last two braces close the loop and the block opened by BeginStatement.
    Append(QLatin1StringView("if(!step||(step&&%s)){break;}}}\r\n"), {m_state.m_stepCondition});
    m_state.m_stepBlockOpen = false;
    m_state.m_stepCondition.clear();
    m_state.m_stepPrologue.clear();
    m_state.m_pendingStepCount = 0;
}

bool CStdCodeGenerator::EmitFunctionCall(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    // The function name goes into the C text as it is: only a C identifier can be called.
    if (!type || !IsCIdentifier(type->Function))
        return UnsupportedInstruction(statement);
    if (!EncodeOperands(statement))
        return false;
    if (!type->Pulse) {
        // The step form gates the call with the step flag, the MC form puts it under the levels'
        // condition, and the plain form passes the stack top as the enable.
        AppendInContext({"%s((stack&0x1)&&step,fa);\r\n", "if(%s){ %s(stack&0x1,fa);}\r\n", "%s(stack&0x1,fa);\r\n"},
                        {type->Function});
        return true;
    }
    const QString memory = NewPulseMemory(statement);
    if (memory.isEmpty())
        return false;
    // bit0 is the current stack top and bit1 its value in the previous scan, so the function is
    // enabled only on a rising edge.
    Append(QLatin1StringView("bit0=stack&0x1;bit1=%s;%s=bit0; "), {memory, memory});
    AppendInContext({"%s(bit0&&!bit1&&step,fa);\r\n", "if(%s){ %s(bit0&&!bit1,fa);}\r\n", "%s(bit0&&!bit1,fa);\r\n"},
                    {type->Function});
    return true;
}

void CStdCodeGenerator::AppendInContext(const ContextForms& forms, std::initializer_list<QStringView> arguments) {
    // A non-empty step condition marks the inside of a step block. A form without a step variant
    // falls through to the MC or plain form.
    if (forms.step && !m_state.m_stepCondition.isEmpty()) {
        Append(QLatin1StringView(forms.step), arguments);
        return;
    }
    const QString condition = m_state.McCondition();
    if (condition.isEmpty()) {
        Append(QLatin1StringView(forms.plain), arguments);
        return;
    }
    // No form has more than a few fields.
    std::array<QStringView, 8> withCondition = {condition};
    // Arguments beyond seven are dropped, since field 0 holds the condition.
    const size_t count = std::min(arguments.size(), withCondition.size() - 1);
    std::copy_n(arguments.begin(), count, withCondition.begin() + 1);
    AppendTemplate(m_codeText, QLatin1StringView(forms.mc), withCondition.data(), count + 1);
}

bool CStdCodeGenerator::EmitFixedText(QLatin1StringView text) {
    m_codeText += text;
    return true;
}

const CInstType* CStdCodeGenerator::InstType(const IlStatement& statement) const {
    return m_state.Catalogs().InstTypeTable.FindInstType(statement.Code);
}

QStringView CStdCodeGenerator::OperandText(const IlStatement& statement, int index) {
    const IlStatement* operand = statement.FirstChild;
    // Walks the sibling chain; an index past the last operand gives an empty view.
    for (; operand && index > 0; --index)
        operand = operand->Next;
    return operand ? QStringView(operand->Text) : QStringView();
}

QString CStdCodeGenerator::OperandLvalue(const IlStatement& statement, int index) const {
    const QStringView text = OperandText(statement, index);
    return text.isEmpty() ? QString() : m_state.Encoder().OperandLvalue(text);
}

QString CStdCodeGenerator::EncodeFirstOperand(const IlStatement& statement) const {
    const CInstType* type = InstType(statement);
    const QStringView text = OperandText(statement, 0);
    return type && !text.isEmpty() ? m_state.Encoder().EncodeOperand(*type, 0, text, SlotName(0)) : QString();
}

bool CStdCodeGenerator::EncodeOperands(const IlStatement& statement) {
    const CInstType* type = InstType(statement);
    if (!type)
        return UnsupportedInstruction(statement);
    const IlStatement* operand = statement.FirstChild;
    // Parameter numbers count from 1, so a type with two parameters and one operand reports
    // "parameter 2". Operands beyond the type's parameters are ignored.
    for (size_t i = 0; i < type->Params.size(); ++i) {
        const int number = int(i) + 1;
        // A parameter past the unit's descriptors would be written outside fa.
        if (number > DescriptorCount || !operand)
            return ParameterError(statement, number);
        const QString encoded = m_state.Encoder().EncodeOperand(type->Params[i].get(), operand->Text, SlotName(int(i)));
        if (encoded.isEmpty())
            return ParameterError(statement, number);
        m_codeText += encoded;
        operand = operand->Next;
    }
    return true;
}

QString CStdCodeGenerator::NewPulseMemory(const IlStatement& statement) {
    // The counter lives in the shared state and advances even when the lookup fails. Each call
    // therefore asks for a fresh address: PLS0, PLS1 and so on across the whole build.
    const QString address = QStringLiteral("PLS") + QString::number(m_state.m_pulseCounter++);
    QString memory = m_state.Encoder().OperandLvalue(address);
    if (memory.isEmpty())
        m_errorText = FillTemplate(PulseMessage, {QString::number(statement.Line)});
    return memory;
}

bool CStdCodeGenerator::ParameterError(const IlStatement& statement, int parameter) {
    m_errorText = FillTemplate(ParameterMessage, {QString::number(statement.Line), QString::number(parameter)});
    return false;
}

void CStdCodeGenerator::Append(QLatin1StringView templ, std::initializer_list<QStringView> arguments) {
    AppendTemplate(m_codeText, templ, arguments);
}
