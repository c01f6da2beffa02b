#pragma once
#include <Qsci/qscilexercpp.h>

#include <QByteArray>

struct CodeEditorSettings;

// The C lexer coloured as the editor settings say: the first keyword group as keywords (its preprocessor
// directives colour the preprocessor lines), the second group as the second keyword set, the "/*" and "//"
// blocks as comments and the quote block as strings. Everything else is black on white.
class CodeLexer : public QsciLexerCPP {
    Q_OBJECT
public:
    CodeLexer(const CodeEditorSettings& settings, const QFont& font, QObject* parent = nullptr);

    const char* keywords(int set) const override;

private:
    QByteArray m_primary;
    QByteArray m_secondary;
};
