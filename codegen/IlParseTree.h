#pragma once
#include "codegen/CParser.h"
#include "codegen/IlStatement.h"

#include <QString>
#include <optional>

class CInstTypeTable;
class IlInstructionWords;

// Holds the parser of one IL text and the statement list it builds. The instruction-type table must outlive
// the holder.
class IlParseTree {
public:
    IlParseTree(const QString& text, const CInstTypeTable& instTypes);
    // Uses mnemonics made once for many texts (the networks of a build); they must outlive the holder.
    IlParseTree(const QString& text, const IlInstructionWords& words);

    // Parses the text on the first call; returns the first statement (never null).
    const IlStatement* Parse();
    // The first statement, or null before Parse.
    const IlStatement* First() const { return m_first; }
    // The first character the text may not hold, which ended the list early or stands in an operand.
    const std::optional<IlStrayChar>& StrayChar() const { return m_parser.Scaner().StrayChar(); }

private:
    CParser m_parser;
    IlStatement* m_first = nullptr;
};
