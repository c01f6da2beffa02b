#include "config/model/CQuorraModuleTable.h"

QStringList SplitModuleOptions(const QString& text) {
    QStringList options;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            options.append(rest.toString());
            break;
        }
        options.append(rest.left(comma).toString());
        rest = rest.mid(comma);
        while (rest.startsWith(QLatin1Char(',')))
            rest = rest.mid(1);
    }
    return options;
}
