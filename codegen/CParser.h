#pragma once
#include "codegen/CScaner.h"
#include "codegen/IlStatement.h"
#include "codegen/IlStatementPool.h"
#include "codegen/IlToken.h"

#include <QString>

class CInstTypeTable;
class IlInstructionWords;

// Builds the statement list of an IL text: each statement is a token followed, for a known instruction,
// by as many operand tokens as its instruction type has parameter types. An OUT on a timer or counter device
// is the timer or counter coil, with its set value.
class CParser {
public:
    CParser(const QString& text, const CInstTypeTable& instTypes);
    // Uses mnemonics made once for many texts; they must outlive the parser.
    CParser(const QString& text, const IlInstructionWords& words);
    virtual ~CParser() = default;
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Parses the whole text. There is always a first statement: an empty text gives one with the text "EOF".
    // The list ends at the end of the text or at the first stray character in statement position.
    // The records belong to the parser.
    IlStatement* ParseStatements();
    // Builds one statement from the token and reads its operands.
    IlStatement* ParseStatement(const IlToken& token);

    const CScaner& Scaner() const { return m_scaner; }

private:
    void ReadToken();
    // Reads `count` operand slots into the chain at `slot`, which is left at the chain's end.
    void ReadOperands(size_t count, IlStatement**& slot);

    IlStatementPool m_statements;
    CScaner m_scaner;
    IlToken m_token; // copied from the scanner after each read
    QString m_unitName;
};
