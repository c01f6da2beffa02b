/*
 * Fills generated-code templates by putting argument texts in place of "%s", "%d" and "%x" fields,
 * and formats numbers in hexadecimal for them.
 */
#include "codegen/CodeTemplate.h"

void AppendTemplate(QString& out, QLatin1StringView templ, const QStringView* arguments, size_t count) {
    const QStringView* argument = arguments;
    const QStringView* const end = arguments + count;
    qsizetype start = 0;
    for (qsizetype percent = templ.indexOf(u'%'); percent >= 0 && percent + 1 < templ.size();
         percent = templ.indexOf(u'%', start)) {
        const char field = templ[percent + 1].toLatin1();
        // Any other "%" is copied, and the character after it is scanned again; "100%%s", for
        // example, keeps one "%" and then fills "%s". A "%" at the very end stays as text.
        if (field != 's' && field != 'd' && field != 'x') {
            out += templ.sliced(start, percent + 1 - start);
            start = percent + 1;
            continue;
        }
        out += templ.sliced(start, percent - start);
        if (argument != end)
            out += *argument++;
        start = percent + 2;
    }
    out += templ.sliced(start);
}

QString FillTemplate(QLatin1StringView templ, std::initializer_list<QStringView> arguments) {
    QString out;
    AppendTemplate(out, templ, arguments);
    return out;
}

QString HexText(uint32_t value) {
    return QString::number(value, 16);
}
