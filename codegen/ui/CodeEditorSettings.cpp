/*
 * Parses the editor's XML settings with a streaming reader, going from SETTINGS into OPTIONS,
 * COLOR_DATA and HYPERLINKS and filling one CodeEditorSettings value. Every reading step loops
 * through ReadChildren, and each child handler must consume its element completely
 * (readElementText, skipCurrentElement or a nested ReadChildren). That keeps the reader on the
 * next sibling. Unknown elements are skipped, and any XML error makes Read return nothing.
 */
#include "codegen/ui/CodeEditorSettings.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// The backslash escapes are two literal characters in the file: "\\t;" becomes a tab and a
// semicolon.
QString DecodeDelimiters(QString text) {
    text.replace(QStringLiteral("LTGT"), QStringLiteral("<>"));
    text.replace(QStringLiteral("AMP"), QStringLiteral("&"));
    text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

QColor ReadColour(const QXmlStreamAttributes& attributes) {
    bool ok = false;
    // Base 16 without prefix: "FF0000" gives 0xFF0000, which fromRgb reads as red with full alpha.
    // A missing or non-hex attribute gives an invalid QColor.
    const uint rgb = attributes.value(QStringLiteral("color")).toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(rgb)) : QColor();
}

bool ReadFlag(const QXmlStreamAttributes& attributes, const QString& name, bool fallback) {
    if (!attributes.hasAttribute(name))
        return fallback;
    // A present attribute is true only for "true" in any case; "yes" or "1" read as false.
    return attributes.value(name).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Reads the elements of one parent, handing each child to `child`; the reader ends on the parent's end.
template <class Child> void ReadChildren(QXmlStreamReader& reader, Child child) {
    // readNextStartElement returns false on the parent's end element, so the loop leaves the
    // reader there for the caller.
    while (reader.readNextStartElement())
        child(reader);
}

void ReadOptions(QXmlStreamReader& reader, CodeEditorSettings& settings) {
    ReadChildren(reader, [&settings](QXmlStreamReader& r) {
        const QString name = r.name().toString();
        // The text is read for every child, known or not, so each child is consumed without a
        // separate skip.
        const QString text = r.readElementText();
        if (name == QStringLiteral("WordDelimeters"))
            settings.wordDelimiters = DecodeDelimiters(text);
        else if (name == QStringLiteral("IntelliSenseChars"))
            settings.intelliSenseChars = text;
    });
}

void ReadColourData(QXmlStreamReader& reader, CodeEditorSettings& settings) {
    ReadChildren(reader, [&settings](QXmlStreamReader& r) {
        if (r.name() == QStringLiteral("KEYWORDS")) {
            CodeEditorSettings::Keywords group;
            group.colour = ReadColour(r.attributes());
            group.caseSensitive = ReadFlag(r.attributes(), QStringLiteral("caseSensitive"), true);
            // Splitting on whitespace runs and dropping empty parts turns "if  else\n while" into
            // three words.
            group.words = r.readElementText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            settings.keywords.push_back(std::move(group));
        } else if (r.name() == QStringLiteral("BLOCKS")) {
            ReadChildren(r, [&settings](QXmlStreamReader& b) {
                if (b.name() == QStringLiteral("BLOCK")) {
                    const QXmlStreamAttributes attributes = b.attributes();
                    // Only the end text goes through DecodeDelimiters, so an end of "\\n" means
                    // the block runs to the line end.
                    settings.blocks.push_back({attributes.value(QStringLiteral("start")).toString(),
                                               DecodeDelimiters(attributes.value(QStringLiteral("end")).toString()),
                                               ReadColour(attributes)});
                }
                // Reading attributes does not consume an element, so every child, BLOCK or not, is
                // skipped here.
                b.skipCurrentElement();
            });
        } else {
            r.skipCurrentElement();
        }
    });
}

void ReadHyperlinks(QXmlStreamReader& reader, CodeEditorSettings& settings) {
    // The enable flag is an attribute of HYPERLINKS itself, read before its children move the
    // reader on.
    settings.hyperlinks = ReadFlag(reader.attributes(), QStringLiteral("enable"), false);
    ReadChildren(reader, [&settings](QXmlStreamReader& r) {
        if (r.name() == QStringLiteral("PREFIX"))
            settings.hyperlinkPrefixes << r.readElementText().trimmed();
        else
            r.skipCurrentElement();
    });
}

} // namespace

std::optional<CodeEditorSettings> CodeEditorSettings::Read(const QString& xml) {
    QXmlStreamReader reader(xml);
    // The first element must be SETTINGS; any other root or an empty text gives no settings.
    if (!reader.readNextStartElement() || reader.name() != QStringLiteral("SETTINGS"))
        return std::nullopt;
    CodeEditorSettings settings;
    ReadChildren(reader, [&settings](QXmlStreamReader& r) {
        if (r.name() == QStringLiteral("OPTIONS"))
            ReadOptions(r, settings);
        else if (r.name() == QStringLiteral("COLOR_DATA"))
            ReadColourData(r, settings);
        else if (r.name() == QStringLiteral("HYPERLINKS"))
            ReadHyperlinks(r, settings);
        else
            r.skipCurrentElement();
    });
    // Errors are checked once after the whole walk, so a damaged tail discards everything read
    // before it.
    if (reader.hasError())
        return std::nullopt;
    return settings;
}

// With several blocks of the same start text, the first in document order is returned.
const CodeEditorSettings::Block* CodeEditorSettings::FindBlock(const QString& start) const {
    for (const Block& block : blocks) {
        if (block.start == start)
            return &block;
    }
    return nullptr;
}
