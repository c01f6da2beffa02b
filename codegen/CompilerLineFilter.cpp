/*
 * Adjusts toolchain output lines for the output window and maps generated function names back to
 * the name the user wrote.
 */
#include "codegen/CompilerLineFilter.h"

#include "codegen/CUserInstCollection.h"

void FilterCompilerLine(QString& line) {
    line = line.toLower();
    qsizetype match = line.indexOf(QLatin1StringView(".c:"));
    if (match < 0)
        match = line.indexOf(QLatin1StringView(".h:"));
    if (match < 0)
        return;
    QString path = line.left(match);
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    path = path.mid(separator + 1);
    // For example, "C:\Build\Foo.c:12: error" becomes "foo.c:12: error".
    line = path + line.mid(match);
}

void UnmapInstNames(QString& line, const QStringList& functionNames) {
    for (const QString& name : functionNames) {
        if (!name.isEmpty())
            line.replace(name.toLower(), QStringLiteral("MacroEntry"));
    }
}

QStringList InstFunctionNames(const CUserInstCollection& insts) {
    QStringList names;
    // Empty names are kept, so the list follows project order.
    for (const CUserInst* inst : insts.Insts())
        names << inst->GetFunctionName();
    return names;
}
