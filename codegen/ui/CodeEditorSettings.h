#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The colouring settings of the C code editor, read from the edit control's XML form ("c-edit.xml" or the
// resource library's settings): delimiters, keyword groups with their colours, coloured blocks (comments and
// strings) and the hyperlink prefixes.
struct CodeEditorSettings {
    struct Keywords {
        QStringList words;
        QColor colour;
        bool caseSensitive = true;
    };
    struct Block {
        QString start;
        QString end;
        QColor colour;
    };

    // "\t" and "\n" stand for a tab and a line end; "LTGT" for "<>" and "AMP" for "&".
    QString wordDelimiters;
    QString intelliSenseChars;
    std::vector<Keywords> keywords;
    std::vector<Block> blocks;
    bool hyperlinks = false;
    QStringList hyperlinkPrefixes;

    // Null for text that is no well-formed settings document; unknown elements are skipped, colours are
    // hexadecimal RRGGBB.
    static std::optional<CodeEditorSettings> Read(const QString& xml);
    // The block that starts with the text, or null.
    const Block* FindBlock(const QString& start) const;
};
