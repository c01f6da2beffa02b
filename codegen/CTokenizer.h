#pragma once
#include "platform/Object.h"

#include <QString>
#include <QStringView>

// Splits IL text into raw tokens: words, line ends, one-character tokens and the end of the text.
// Comments ("//" and "/* */") are skipped, words keep their case and line ends are reported.
class CTokenizer : public CObject {
public:
    // Raw token kinds; any other kind is the code of a one-character token.
    static constexpr int Word = -4;
    static constexpr int NumberFirst = -3; // the two number kinds are never produced: numbers are words
    static constexpr int NumberLast = -2;
    static constexpr int EndOfText = -1;
    static constexpr int LineEnd = 10;

    static constexpr char16_t EndCode = 0xFFFF;

    explicit CTokenizer(const QString& text);
    CTokenizer(const CTokenizer&) = delete;
    CTokenizer& operator=(const CTokenizer&) = delete;

    int NextToken();
    // The character at the read position, advancing it; the end code at the end of the text.
    char16_t ReadChar();
    virtual QString ToString() const;

    // Makes the next NextToken return the last token again.
    void PushBack() { m_pushedBack = true; }

    int Line() const { return m_line; }
    QStringView TokenText() const { return QStringView(m_text).mid(m_tokenStart, m_tokenLength); }

private:
    int ScanToken();
    void SkipBlockComment();
    void SkipLineComment();

    QString m_text;
    bool m_pushedBack = false;
    char16_t m_lookAhead = u' '; // a blank means nothing is pending
    int m_line = 1;
    int m_lastKind = 0;
    qsizetype m_tokenStart = 0; // the token text is a slice of the text
    qsizetype m_tokenLength = 0;
    double m_number = 0;
    qsizetype m_pos = 0;
};
