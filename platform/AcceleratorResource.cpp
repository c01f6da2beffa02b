/*
 * Reads an accelerator table from XML with QXmlStreamReader and looks commands up by key. Parse
 * checks the root and takes its optional id, then reads each <key> child in order and stops at the
 * first error or unknown element. CommandFor scans the entries in order.
 */
#include "platform/AcceleratorResource.h"

#include "platform/ResourceXml.h"

#include <QKeySequence>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Only text that parses to exactly one known key and prints back identically is accepted, so
// "ctrl+c" or "Ctrl+C, Ctrl+V" fail. The error is raised on the reader, which ends Parse's loop.
std::optional<QKeyCombination> ReadKey(QXmlStreamReader& reader) {
    const QString text = reader.attributes().value("keys"_L1).toString();
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown ||
        sequence.toString(QKeySequence::PortableText) != text) {
        reader.raiseError(QStringLiteral("\"%1\" is not one key in portable form").arg(text));
        return std::nullopt;
    }
    return sequence[0];
}

} // namespace

std::optional<AcceleratorResource> AcceleratorResource::Parse(const QByteArray& xml, QString* error) {
    QXmlStreamReader reader(xml);
    AcceleratorResource table;
    if (ResourceXml::EnterRoot(reader, u"accelerators")) {
        if (const std::optional<int> id = ResourceXml::ReadId(reader, "id"_L1))
            table.m_id = *id;
        while (!reader.hasError() && reader.readNextStartElement()) {
            if (reader.name() != u"key") {
                reader.raiseError(QStringLiteral("unknown element <%1>").arg(reader.name().toString()));
                break;
            }
            const std::optional<QKeyCombination> key = ReadKey(reader);
            // The command is read only after a valid key, and the loop stops at the first key or
            // command that cannot be read.
            const std::optional<int> command = key ? ResourceXml::ReadId(reader, "command"_L1) : std::nullopt;
            if (!command)
                break;
            // Duplicate keys are all kept; CommandFor returns the command of the first one.
            table.m_entries.push_back({*key, *command});
            // Skips the rest of the <key> element, children included, so the next
            // readNextStartElement finds its sibling.
            reader.skipCurrentElement();
        }
        if (!reader.hasError())
            return table;
    }
    if (error)
        *error = ResourceXml::ErrorText(reader);
    return std::nullopt;
}

int AcceleratorResource::CommandFor(QKeyCombination key) const {
    for (const AcceleratorEntry& entry : m_entries) {
        if (entry.key == key)
            return entry.command;
    }
    return 0;
}
