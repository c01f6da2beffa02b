#pragma once
#include <QString>
#include <QXmlStreamReader>
#include <optional>

// Reading helpers shared by the XML resources (menus, accelerator tables, toolbars).
namespace ResourceXml {

// A whole decimal number from 1 to 65535 in the named attribute of the current element; null otherwise
// (missing, signs, blanks, other characters, out of range). Raises a reader error naming the attribute.
std::optional<int> ReadId(QXmlStreamReader& reader, QLatin1StringView attribute);

// Like ReadId, but a missing attribute gives the fallback.
std::optional<int> ReadOptionalId(QXmlStreamReader& reader, QLatin1StringView attribute, int fallback);

// Moves to the root element and checks its name; raises a reader error otherwise.
bool EnterRoot(QXmlStreamReader& reader, QStringView rootName);

// The reader's error with its line, or empty when there was none.
QString ErrorText(const QXmlStreamReader& reader);

} // namespace ResourceXml
