#include "codegen/IlStrayChar.h"

QString IlStrayChar::Message() const {
    const QChar character(Character);
    // Control and other invisible characters are named by their code.
    const QString shown = character.isPrint()
                              ? QLatin1Char('\'') + character + QLatin1Char('\'')
                              : QStringLiteral("U+%1").arg(unsigned(Character), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Line:%1 unknown character %2!").arg(Line).arg(shown);
}
