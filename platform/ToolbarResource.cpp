/*
 * Reads a toolbar from XML with QXmlStreamReader and the shared ResourceXml helpers. The root's
 * attributes are read first and set the toolbar's fields only when all of them read without error;
 * the child elements then add command ids in order. Any error stops reading and leaves the
 * reader's message in *error.
 */
#include "platform/ToolbarResource.h"

#include "platform/ResourceXml.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
#include <algorithm>

namespace {

// Button sizes are small; the id reader's range is ample.
std::optional<int> ReadSize(QXmlStreamReader& reader, QLatin1StringView attribute) {
    const std::optional<int> size = ResourceXml::ReadId(reader, attribute);
    // A larger value raises an error on the reader and yields none, so Parse keeps no field.
    if (size && *size > 256) {
        reader.raiseError(QStringLiteral("%1 must not exceed 256").arg(QString(attribute)));
        return std::nullopt;
    }
    return size;
}

} // namespace

std::optional<ToolbarResource> ToolbarResource::Parse(const QByteArray& xml, QString* error) {
    QXmlStreamReader reader(xml);
    ToolbarResource bar;
    if (ResourceXml::EnterRoot(reader, u"toolbar")) {
        const auto id = ResourceXml::ReadId(reader, "id"_L1);
        const auto width = ReadSize(reader, "width"_L1);
        const auto height = ReadSize(reader, "height"_L1);
        // The toolbar's id is given as the bitmap's fallback, and the hot bitmap's id as the
        // low-colour one's.
        const auto bitmap = ResourceXml::ReadOptionalId(reader, "bitmap"_L1, id.value_or(0));
        const auto hot = ResourceXml::ReadOptionalId(reader, "hotBitmap"_L1, 0);
        const auto hotLow = ResourceXml::ReadOptionalId(reader, "hotBitmapLowColour"_L1, hot.value_or(0));
        const QString key = reader.attributes().value("colourKey"_L1).toString();
        // Without colourKey the key is magenta; a text QColor cannot read gives an invalid colour,
        // which raises an error.
        const QColor colourKey = key.isEmpty() ? QColor(Qt::magenta) : QColor::fromString(key);
        if (!reader.hasError() && !colourKey.isValid())
            reader.raiseError(QStringLiteral("colourKey \"%1\" is no colour").arg(key));
        if (!reader.hasError()) {
            bar.m_id = id.value_or(0);
            bar.m_buttonSize = QSize(width.value_or(0), height.value_or(0));
            bar.m_bitmap = bitmap.value_or(0);
            bar.m_hotBitmap = hot.value_or(0);
            bar.m_hotBitmapLowColour = hotLow.value_or(0);
            bar.m_colourKey = colourKey;
        }
        while (!reader.hasError() && reader.readNextStartElement()) {
            if (reader.name() == u"separator") {
                bar.m_entries.push_back(0);
            } else if (reader.name() == u"button") {
                // A button whose id does not read adds nothing to the list.
                if (const std::optional<int> command = ResourceXml::ReadId(reader, "id"_L1))
                    bar.m_entries.push_back(*command);
            } else {
                reader.raiseError(QStringLiteral("unknown element <%1>").arg(reader.name().toString()));
            }
            // Skipping the rest of the element, children included, moves the reader on to the next
            // sibling.
            if (!reader.hasError())
                reader.skipCurrentElement();
        }
        if (!reader.hasError())
            return bar;
    }
    if (error)
        *error = ResourceXml::ErrorText(reader);
    return std::nullopt;
}

int ToolbarResource::ButtonCount() const {
    // Example: entries {32846, 0, 32847} give 2, since separators are stored as 0.
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](int id) { return id != 0; }));
}
