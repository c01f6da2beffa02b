/*
 * Loads the text for an id through PromptPort and fills its fields with a scanner of its own, so
 * no format function ever reads the text.
 */
#include "codegen/ResourceText.h"

#include "platform/PromptPort.h"

namespace {

QString FillFields(const QString& pattern, std::initializer_list<QString> arguments) {
    QString text;
    text.reserve(pattern.size());
    auto next = arguments.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar field = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c != u'%' || (field != u'd' && field != u's' && field != u'%')) {
            text += c;
            continue;
        }
        // Consumes the field letter; with no arguments left nothing is added, e.g. "%d of %d" with
        // "3" gives "3 of ".
        ++i;
        if (field == u'%')
            text += u'%';
        else if (next != arguments.end())
            text += *next++;
    }
    return text;
}

} // namespace

QString FormatResourceText(int stringId, std::initializer_list<QString> arguments) {
    return FillFields(PromptPort::LoadString(stringId), arguments);
}
