/*
 * Scans IL text one character at a time, keeping one character of look-ahead between calls. It
 * reports words as slices of the text, line ends, one-character tokens by their code, and the end.
 * NextToken wraps the scan with a one-token push-back, and ToString describes the last token for
 * messages.
 */
#include "codegen/CTokenizer.h"

#include "platform/Crt32.h"

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

bool IsWordChar(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c) {
    case u'+':
    case u'-':
    case u'.':
    case u'<':
    case u'=':
    case u'>':
    case u'?':
    case u'_':
        return true;
    default:
        return false;
    }
}

} // namespace

CTokenizer::CTokenizer(const QString& text) : m_text(text) {}

char16_t CTokenizer::ReadChar() {
    // A U+FFFF character in the text reads the same as the end code, so it also ends the text.
    if (m_pos >= m_text.size())
        return EndCode;
    return m_text.at(m_pos++).unicode();
}

int CTokenizer::NextToken() {
    if (m_pushedBack) {
        m_pushedBack = false;
        // Push-back returns only the kind; the token text and line stay those of the last scan.
        return m_lastKind;
    }
    m_lastKind = ScanToken();
    return m_lastKind;
}

int CTokenizer::ScanToken() {
    for (;;) {
        char16_t c = m_lookAhead;
        m_tokenLength = 0;
        for (;;) {
            if (c == EndCode)
                return EndOfText;
            // CR LF counts as one line end, as does a lone CR; the character after it is kept for
            // the next call.
            if (c == u'\r') {
                ++m_line;
                c = ReadChar();
                if (c == u'\n')
                    c = ReadChar();
                m_lookAhead = c;
                return LineEnd;
            }
            if (c == u'\n') {
                ++m_line;
                m_lookAhead = u' ';
                return LineEnd;
            }
            if (!IsBlank(c))
                break;
            c = ReadChar();
        }
        if (IsWordChar(c)) {
            // Only characters read from the text start words, so the word begins just before the read position.
            m_tokenStart = m_pos - 1;
            qsizetype end;
            do {
                // end is taken before each read, so it stops just before the first non-word
                // character: "AB;" gives start 0 and length 2, with ';' as look-ahead.
                end = m_pos;
                c = ReadChar();
            } while (IsWordChar(c));
            m_tokenLength = end - m_tokenStart;
            m_lookAhead = c;
            return Word;
        }
        if (c != u'/') {
            // A blank look-ahead means the character has been consumed.
            m_lookAhead = u' ';
            return c;
        }
        c = ReadChar();
        if (c == u'*') {
            SkipBlockComment();
        } else if (c == u'/') {
            SkipLineComment();
        } else {
            m_lookAhead = c;
            return u'/';
        }
    }
}

void CTokenizer::SkipBlockComment() {
    char16_t c = ReadChar();
    while (c != EndCode) {
        // After a '*' the next character is checked again without a new read, so a second '*' can
        // still start the closing pair.
        if (c == u'*') {
            c = ReadChar();
            if (c == u'/')
                break;
            continue; // "**/" still closes
        }
        // Only LF counts lines inside a block comment, so CR LF counts once.
        if (c == u'\n')
            ++m_line;
        c = ReadChar();
    }
    // The end code ends the text even inside a comment.
    m_lookAhead = c == EndCode ? EndCode : u' ';
}

void CTokenizer::SkipLineComment() {
    char16_t c = ReadChar();
    while (c != EndCode && c != u'\r' && c != u'\n')
        c = ReadChar();
    // The CR or LF that ends the comment stays pending, so the line end is still reported.
    m_lookAhead = c;
}

QString CTokenizer::ToString() const {
    switch (m_lastKind) {
    case LineEnd:
        return QStringLiteral("EOL");
    case Word:
    case u'"':
        return TokenText().toString();
    case NumberFirst:
    case NumberLast:
        return Crt32::Format("%g", m_number);
    case EndOfText:
        return QStringLiteral("EOF");
    default:
        // Any other kind is the one-character token in quotes, such as "';'".
        return QLatin1Char('\'') + QChar(char16_t(m_lastKind)) + QLatin1Char('\'');
    }
}
