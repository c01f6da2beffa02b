/*
 * Builds a QScintilla C++ lexer from parsed editor settings. The constructor sets all colours and
 * fonts once, and the keyword groups become space-separated UTF-8 byte arrays held as members. The
 * pointers keywords() returns therefore stay valid as long as the lexer lives.
 */
#include "codegen/ui/CodeLexer.h"

#include "codegen/ui/CodeEditorSettings.h"

namespace {

// Words of a group without the preprocessor directives, which the lexer knows as lines, not words.
QByteArray Words(const CodeEditorSettings::Keywords& group) {
    QStringList words;
    for (const QString& word : group.words) {
        if (!word.startsWith(QLatin1Char('#')))
            words << word;
    }
    // Example: {"int", "#define", "void"} becomes "int void".
    return words.join(QLatin1Char(' ')).toUtf8();
}

bool HasDirectives(const CodeEditorSettings::Keywords& group) {
    for (const QString& word : group.words) {
        if (word.startsWith(QLatin1Char('#')))
            return true;
    }
    return false;
}

} // namespace

CodeLexer::CodeLexer(const CodeEditorSettings& settings, const QFont& font, QObject* parent)
    : QsciLexerCPP(parent, !settings.keywords.empty() && !settings.keywords.front().caseSensitive) {
    setDefaultFont(font);
    // Style -1 applies to all styles; the specific colours below are set afterwards so they
    // override these defaults.
    setFont(font, -1);
    setDefaultColor(Qt::black);
    setColor(Qt::black, -1);
    setDefaultPaper(Qt::white);
    setPaper(Qt::white, -1);
    if (!settings.keywords.empty()) {
        const CodeEditorSettings::Keywords& primary = settings.keywords.front();
        m_primary = Words(primary);
        setColor(primary.colour, Keyword);
        // A first group holding any word that starts with "#" also lends its colour to
        // preprocessor lines.
        if (HasDirectives(primary))
            setColor(primary.colour, PreProcessor);
    }
    if (settings.keywords.size() > 1) {
        m_secondary = Words(settings.keywords[1]);
        setColor(settings.keywords[1].colour, KeywordSet2);
    }
    if (const auto* block = settings.FindBlock(QStringLiteral("/*"))) {
        setColor(block->colour, Comment);
        setColor(block->colour, CommentDoc);
    }
    if (const auto* block = settings.FindBlock(QStringLiteral("//"))) {
        setColor(block->colour, CommentLine);
        setColor(block->colour, CommentLineDoc);
    }
    if (const auto* block = settings.FindBlock(QStringLiteral("\""))) {
        setColor(block->colour, DoubleQuotedString);
        setColor(block->colour, UnclosedString);
    }
}

const char* CodeLexer::keywords(int set) const {
    switch (set) {
    case 1:
        // Set 1 is the lexer's primary keywords, set 2 the secondary ones; any other set returns
        // null and so has no words.
        return m_primary.constData();
    case 2:
        return m_secondary.constData();
    default:
        return nullptr;
    }
}
