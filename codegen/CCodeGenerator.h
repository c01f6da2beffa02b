#pragma once
#include "codegen/IlParseTree.h"
#include "codegen/IlStatement.h"

#include <QString>

class IlInstructionWords;

// Translates the IL text of one network into C, statement after statement: the statement's instruction code
// chooses its emitter. The emitters themselves belong to the derived generator.
class CCodeGenerator {
public:
    CCodeGenerator(const QString& ilText, const IlInstructionWords& words);
    virtual ~CCodeGenerator() = default;
    CCodeGenerator(const CCodeGenerator&) = delete;
    CCodeGenerator& operator=(const CCodeGenerator&) = delete;

    // Translates the whole text. True: `out` holds the C of every statement. False: ErrorText says why, and `out`
    // holds the C of the statements before the failing one (or stays as it was when the first one fails).
    bool GenerateStatements(QString& out);
    // Translates one statement; a failing statement appends nothing.
    bool DispatchStatement(const IlStatement& statement);

    const QString& ErrorText() const { return m_errorText; }

protected:
    // A statement that is no instruction, or an instruction without an emitter.
    virtual bool UnsupportedInstruction(const IlStatement& statement) = 0;
    // Any instruction whose code is above 200.
    virtual bool EmitFunctionCall(const IlStatement& statement) = 0;
    // Called before the emitter of every instruction.
    virtual bool BeginStatement(const IlStatement&) { return true; }
    // The built-in instructions, codes 1 to 95.
    virtual bool EmitBuiltIn(const IlStatement& statement) = 0;

    QString m_errorText;
    IlParseTree m_parseTree;
    QString m_codeText;

private:
    // Codes 1-95 go to EmitBuiltIn, codes above 200 to EmitFunctionCall, any other to UnsupportedInstruction.
    bool EmitByCode(const IlStatement& statement);

    static constexpr int LastBuiltInCode = 95;
    static constexpr int FirstFunctionCode = 201;
};
