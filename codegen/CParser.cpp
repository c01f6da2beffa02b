#include "codegen/CParser.h"

#include "project/CInstType.h"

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
    for (size_t operand = type->Params.size(); operand > 0; --operand) {
        ReadToken();
        // An instruction word fills the slot without becoming an operand.
        if (m_token.Kind == TokenInstruction)
            continue;
        *slot = m_statements.New(m_scaner.Line(), IlStatement::Operand, 0, m_token.Text);
        (*slot)->UnitName = m_unitName;
        slot = &(*slot)->Next;
    }
    return statement;
}
