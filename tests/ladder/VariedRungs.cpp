/*
 * Builds random rung texts from a seeded generator. Rung starts a series that must reach the rail.
 * Series mixes single input elements with nested parallels while depth remains. Parallel joins two
 * or three series paths, where the second may be empty. Element fills in an operand from a running
 * counter. Comment cycles through five fixed network comments by index.
 */
#include "VariedRungs.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString VariedRungs::Rung() {
    // One rung in ten is empty. The depth of 2 lets Series call Parallel(1), whose paths may hold
    // Parallel(0), so parallels nest at most two deep.
    return Pick(10) == 0 ? QString() : Series(2, true);
}

QString VariedRungs::Comment(int i) {
    switch (i % 5) {
    case 0:
        return QString();
    case 1:
        return u"泵一启动"_s;
    case 2:
        return u"第一行\r\n第二行"_s;
    case 3:
        return u"一\r\n二\r\n三\r\n四"_s;
    default:
        return u"a comment long enough to be broken into several lines by the width of its box when it is shown"_s;
    }
}

QString VariedRungs::Element(bool output) {
    static const char* const inputs[] = {"LD(X%1)", "LDI(M%1)", "LDP(X%1)", "EQ(D%1,K5)"};
    static const char* const outputs[] = {"OUT(Y%1)",    "SET(M%1)",    "TMR(T%1,K10)",
                                          "CNT(C%1,K5)", "MOV(K%1,D2)", "ADD(D%1,K1,D3)"};
    const QString form = QLatin1String(output ? outputs[Pick(6)] : inputs[Pick(4)]);
    // The counter advances before use and wraps at 64, so operands run 1 to 63 and then 0.
    return form.arg(++m_operand % 64);
}

QString VariedRungs::Series(int depth, bool toRail) {
    QStringList items;
    for (int count = 1 + Pick(3); count > 0; --count)
        items << (depth > 0 && Pick(3) == 0 ? Parallel(depth - 1) : Element(false));
    // A parallel alone on a path has no form in the graph.
    if (!toRail && items.size() == 1 && items.front().startsWith(u'['))
        items << Element(false);
    if (toRail)
        items << (Pick(3) == 0 ? u"[%1|%2]"_s.arg(Element(true), Element(true)) : Element(true));
    return items.join(u' ');
}

QString VariedRungs::Parallel(int depth) {
    QStringList paths;
    for (int count = 2 + Pick(2); count > 0; --count)
        paths << (paths.size() == 1 && Pick(4) == 0 ? u"-"_s : Series(depth, false));
    return u"["_s + paths.join(u'|') + u"]"_s;
}
