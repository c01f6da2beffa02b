#include "codegen/CParser.h"

#include "project/CInstType.h"

#include <algorithm>

namespace {

constexpr int kOutCode = 7;
constexpr int kTimerCoilCode = 40;
constexpr int kCounterCoilCode = 41;

// The coil code an OUT takes for its first operand: a timer (T) or counter (C) device makes it the timer or
// counter coil, written "OUT T0 K10" as well as "TMR T0 K10"; 0 for any other operand.
int CoilCodeOfOperand(const QString& operand) {
    if (operand.size() < 2 ||
        !std::all_of(operand.begin() + 1, operand.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    if (operand[0] == u'T')
        return kTimerCoilCode;
    return operand[0] == u'C' ? kCounterCoilCode : 0;
}

} // namespace

CParser::CParser(const QString& text, const CInstTypeTable& instTypes) : m_scaner(text, instTypes) {}

CParser::CParser(const QString& text, const IlInstructionWords& words) : m_scaner(text, words) {}

void CParser::ReadToken() {
    m_token = m_scaner.ScanToken();
}

IlStatement* CParser::ParseStatements() {
    ReadToken();
    IlStatement* first = ParseStatement(m_token);
    IlStatement* last = first;
    for (ReadToken(); m_token.Kind != TokenEnd && m_token.Kind != TokenStray; ReadToken()) {
        last->Next = ParseStatement(m_token);
        last = last->Next;
    }
    return first;
}

IlStatement* CParser::ParseStatement(const IlToken& token) {
    IlStatement* statement = m_statements.New(m_scaner.Line(), IlStatement::Other, token.Value, token.Text);
    statement->UnitName = m_unitName;
    const CInstType* type = m_scaner.InstTypes().FindInstType(token.Value);
    if (!type)
        return statement;
    statement->Kind = IlStatement::Instruction;
    IlStatement** slot = &statement->FirstChild;
    ReadOperands(type->Params.size(), slot);
    const int coilCode =
        statement->Code == kOutCode && statement->FirstChild ? CoilCodeOfOperand(statement->FirstChild->Text) : 0;
    if (const CInstType* coil = coilCode ? m_scaner.InstTypes().FindInstType(coilCode) : nullptr) {
        if (coil->Params.size() > type->Params.size()) {
            statement->Code = coil->ID;
            ReadOperands(coil->Params.size() - type->Params.size(), slot);
        }
    }
    return statement;
}

void CParser::ReadOperands(size_t count, IlStatement**& slot) {
    for (; count > 0; --count) {
        ReadToken();
        // An instruction word fills the slot without becoming an operand.
        if (m_token.Kind == TokenInstruction)
            continue;
        *slot = m_statements.New(m_scaner.Line(), IlStatement::Operand, 0, m_token.Text);
        (*slot)->UnitName = m_unitName;
        slot = &(*slot)->Next;
    }
}
