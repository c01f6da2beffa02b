/*
 * Wraps one parser and parses its text at most once.
 */
#include "codegen/IlParseTree.h"

IlParseTree::IlParseTree(const QString& text, const CInstTypeTable& instTypes) : m_parser(text, instTypes) {}

IlParseTree::IlParseTree(const QString& text, const IlInstructionWords& words) : m_parser(text, words) {}

const IlStatement* IlParseTree::Parse() {
    // Later calls return the cached list without parsing again.
    if (!m_first)
        m_first = m_parser.ParseStatements();
    return m_first;
}
