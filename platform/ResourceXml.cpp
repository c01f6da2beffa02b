/*
 * Parses numeric id attributes strictly, checks the root element and formats reader errors with
 * their line. Each failed check raises an error on the reader itself, so the caller's reading loop
 * and later ReadId calls see it.
 */
#include "platform/ResourceXml.h"

#include <algorithm>

namespace ResourceXml {

std::optional<int> ReadOptionalId(QXmlStreamReader& reader, QLatin1StringView attribute, int fallback) {
    if (!reader.attributes().hasAttribute(attribute))
        return fallback;
    return ReadId(reader, attribute);
}

std::optional<int> ReadId(QXmlStreamReader& reader, QLatin1StringView attribute) {
    // An earlier error stays the one reported; no second error is raised over it.
    if (reader.hasError())
        return std::nullopt;
    const QStringView text = reader.attributes().value(attribute);
    // At most five digits keeps toInt within int before the range check. "70000" passes here and
    // fails at 65535, while "+5" or " 5" fail here.
    const bool digits = !text.isEmpty() && text.size() <= 5 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int value = digits ? text.toInt() : 0;
    if (value < 1 || value > 65535) {
        reader.raiseError(QStringLiteral("<%1> needs %2 as a number from 1 to 65535")
                              .arg(reader.name().toString(), QString(attribute)));
        return std::nullopt;
    }
    return value;
}

bool EnterRoot(QXmlStreamReader& reader, QStringView rootName) {
    if (!reader.readNextStartElement())
        return false;
    if (reader.name() != rootName) {
        reader.raiseError(QStringLiteral("the root element must be <%1>").arg(rootName.toString()));
        return false;
    }
    return true;
}

QString ErrorText(const QXmlStreamReader& reader) {
    if (!reader.hasError())
        return {};
    return QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
}

} // namespace ResourceXml
