/*
 * Turns the tokenizer's raw tokens into IlToken records for the parser. ScanToken skips line ends,
 * then maps words to instruction or identifier tokens through the mnemonic words, and
 * one-character tokens to operators, the two logical operators or stray characters. The mnemonic
 * words are either owned, built from an instruction type table, or borrowed from the caller, and
 * m_words points at whichever is in use.
 */
#include "codegen/CScaner.h"

#include <string_view>

namespace {

// True for the characters IL allows as one-character operators; any other character becomes a
// stray token.
bool IsOperatorChar(int raw) {
    constexpr std::u16string_view OperatorChars = u"=+-*/&|~!<>(){}[],.;:";
    return OperatorChars.find(char16_t(raw)) != std::u16string_view::npos;
}

} // namespace

CScaner::CScaner(const QString& text, const CInstTypeTable& instTypes)
    : CTokenizer(text), m_ownWords(std::in_place, instTypes), m_words(&*m_ownWords) {}

CScaner::CScaner(const QString& text, const IlInstructionWords& words) : CTokenizer(text), m_words(&words) {}

// The table is fetched through the current words before they are dropped, since m_words may point
// into m_ownWords.
void CScaner::LoadInstructionNames() {
    const CInstTypeTable& instTypes = InstTypes();
    m_ownWords.reset();
    m_words = &m_ownWords.emplace(instTypes);
}

const IlToken& CScaner::ScanToken() {
    // Once the end is reached it stays: later calls return the end token without reading.
    if (m_token.Kind == TokenEnd)
        return m_token;
    int raw;
    while ((raw = NextToken()) == LineEnd) {
    }
    // Only instruction tokens set a value; every other kind keeps zero.
    m_token.Value = 0;
    switch (raw) {
    case EndOfText:
        m_token.Kind = TokenEnd;
        m_token.Text = QStringLiteral("EOF");
        break;
    case Word:
        ClassifyWord();
        break;
    case NumberFirst:
    case NumberLast:
        m_token.Kind = TokenNumber;
        m_token.Text = ToString();
        break;
    case u'"':
        m_token.Kind = TokenString;
        m_token.Text = TokenText().toString();
        break;
    case u'\'':
        // A lone apostrophe has no text, so its character is a blank.
        m_token.Kind = TokenCharacter;
        m_token.Text = QStringLiteral(" ");
        break;
    default:
        ClassifyCharacter(raw);
    }
    return m_token;
}

void CScaner::ClassifyWord() {
    const auto* found = m_words->Find(TokenText());
    if (!found) {
        m_token.Kind = TokenIdentifier;
        m_token.Text = TokenText().toString();
    } else {
        m_token.Kind = TokenInstruction;
        m_token.Value = found->second;
        m_token.Text = found->first; // shares the catalog name instead of copying the word
    }
}

void CScaner::ClassifyCharacter(int raw) {
    if (!IsOperatorChar(raw)) {
        m_token.Kind = TokenStray;
        m_token.Text = QStringLiteral("????");
        // Only the first stray character is recorded, with the line it was on.
        if (!m_strayChar)
            m_strayChar = IlStrayChar{Line(), char16_t(raw)};
        return;
    }
    m_token.Kind = TokenOperator;
    m_token.Text = QChar(char16_t(raw));
    // Of the two-character operators only "&&" and "||" can form: + - < = > always start words.
    if (raw != u'&' && raw != u'|')
        return;
    // The tokenizer skips blanks before a token, so "& &" also forms the operator; any other token
    // is handed back for the next call.
    if (NextToken() != raw) {
        PushBack();
        return;
    }
    m_token.Kind = raw == u'&' ? TokenLogicalAnd : TokenLogicalOr;
    m_token.Text += QChar(char16_t(raw));
}
