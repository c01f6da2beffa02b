/*
 * Drives the derived generator over one parsed network. A stray character fails the whole text
 * before any statement. Each statement appends its C to m_codeText, or is rolled back on failure
 * so only complete statements remain.
 */
#include "codegen/CCodeGenerator.h"

CCodeGenerator::CCodeGenerator(const QString& ilText, const IlInstructionWords& words) : m_parseTree(ilText, words) {}

bool CCodeGenerator::GenerateStatements(QString& out) {
    const IlStatement* statement = m_parseTree.Parse();
    if (m_parseTree.StrayChar()) {
        m_errorText = m_parseTree.StrayChar()->Message();
        return false;
    }
    bool translated = false;
    for (; statement; statement = statement->Next) {
        if (!DispatchStatement(*statement)) {
            if (translated)
                out = m_codeText;
            return false;
        }
        translated = true;
    }
    out = m_codeText;
    return true;
}

bool CCodeGenerator::DispatchStatement(const IlStatement& statement) {
    // The length before the statement lets a failure truncate back; e.g. 40 characters before and
    // 55 after a failed emit leaves 40.
    const qsizetype before = m_codeText.size();
    bool done;
    if (statement.Kind != IlStatement::Instruction)
        done = UnsupportedInstruction(statement);
    else
        done = BeginStatement(statement) && EmitByCode(statement);
    if (!done)
        m_codeText.truncate(before);
    return done;
}

bool CCodeGenerator::EmitByCode(const IlStatement& statement) {
    // Codes 0 and 96 to 200 have no emitter and go to UnsupportedInstruction.
    if (statement.Code >= 1 && statement.Code <= LastBuiltInCode)
        return EmitBuiltIn(statement);
    if (statement.Code >= FirstFunctionCode)
        return EmitFunctionCall(statement);
    return UnsupportedInstruction(statement);
}
