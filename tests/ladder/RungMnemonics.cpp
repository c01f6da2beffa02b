/*
 * Maps the element names of the rung text to node type IDs and back through one fixed table. "#n"
 * is the fallback spelling for IDs that are not listed.
 */
#include "RungMnemonics.h"

#include "ladder/NodeTypeIds.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, int>, 24> kNames{{
    {"LD", 1},
    {"LDI", 2},
    {"OUT", 3},
    {"LDP", 4},
    {"LDF", 5},
    {"MC", 6},
    {"MCR", 7},
    {"INV", 8},
    {"PLS", 9},
    {"SET", 11},
    {"RST", 12},
    {"STL", 14},
    {"RET", 15},
    {"LBL", 16},
    {"CJ", 17},
    {"CALL", 19},
    {"FOR", 25},
    {"NEXT", 26},
    {"TMR", 27},
    {"CNT", 28},
    {"EQ", 29},
    {"MOV", 201},
    {"ADD", 210},
    {"-", NodeTypeId::EmptyWire},
}};

} // namespace

int RungMnemonics::TypeOf(const QString& name) {
    for (const auto& [text, id] : kNames) {
        if (name == QLatin1String(text))
            return id;
    }
    bool ok = false;
    // "#7" gives 7. "#70000", "#-1", "#x" and any other unlisted name give -1.
    const int id = name.startsWith(u'#') ? name.mid(1).toInt(&ok) : -1;
    return ok && id >= 0 && id <= 0xFFFF ? id : -1;
}

QString RungMnemonics::NameOf(int nodeTypeId) {
    for (const auto& [text, id] : kNames) {
        if (id == nodeTypeId)
            return QLatin1String(text);
    }
    // NameOf(13) gives "#13", which TypeOf reads back as 13.
    return u'#' + QString::number(nodeTypeId);
}
