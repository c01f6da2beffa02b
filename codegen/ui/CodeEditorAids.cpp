/*
 * Supplies the code editor's lookups: tip texts for a fixed set of run-time words, the name lists
 * for known scope texts, and the scope text that ends before the caret. ScopeBeforeCaret cuts the
 * scope out of the text, and ListForScope finds its list, falling back from a final dot to an
 * arrow. The lists are built once as function-local statics, so the scope table can hold pointers
 * to them.
 */
#include "codegen/ui/CodeEditorAids.h"

#include "platform/PromptPort.h"

#include <QHash>
#include <array>
#include <utility>

namespace CodeEditorAids {
namespace {

// Words match exactly and case-sensitively; each maps to the string id of its tip.
constexpr std::array<std::pair<const char16_t*, int>, 21> kTipWords{{
    {u"GET_DD", 803}, {u"SET_DD", 804}, {u"GET_FD", 805},     {u"SET_FD", 806}, {u"GET_X", 807},  {u"GET_M", 808},
    {u"SET_M", 809},  {u"RST_M", 810},  {u"GET_SM", 811},     {u"SET_SM", 812}, {u"RST_SM", 813}, {u"GET_Y", 814},
    {u"SET_Y", 815},  {u"RST_Y", 816},  {u"GET_D", 817},      {u"SET_D", 818},  {u"GETD_X", 819}, {u"GETD_Y", 820},
    {u"SETD_Y", 821}, {u"RSTD_Y", 822}, {u"MacroEntry", 823},
}};

constexpr int kElementImage = 3;
constexpr int kMemberImage = 7;

const std::vector<ListEntry>& ElementList() {
    static const std::vector<ListEntry> list{{QStringLiteral("X"), kElementImage},
                                             {QStringLiteral("Y"), kElementImage},
                                             {QStringLiteral("M"), kElementImage}};
    return list;
}

const std::vector<ListEntry>& FontMemberList() {
    static const std::vector<ListEntry> list = [] {
        std::vector<ListEntry> entries;
        for (const char* name : {"lfHeight", "lfWidth", "lfEscapement", "lfOrientation", "lfWeight", "lfItalic",
                                 "lfUnderline", "lfStrikeOut", "lfCharSet", "lfOutPrecision", "lfClipPrecision",
                                 "lfQuality", "lfPitchAndFamily", "lfFaceName"})
            entries.push_back({QString::fromLatin1(name), kMemberImage});
        return entries;
    }();
    return list;
}

// Keys are whole scope texts that include their final separator, so "set." matches but "set" and "
// set." do not.
const QHash<QString, const std::vector<ListEntry>*>& ScopeTable() {
    static const QHash<QString, const std::vector<ListEntry>*> table{
        {QStringLiteral("set."), &ElementList()},
        {QStringLiteral("pMyClass->"), &ElementList()},
        {QStringLiteral("CMyClass::"), &ElementList()},
        {QStringLiteral("this->m_lf."), &FontMemberList()},
        {QStringLiteral("pMyClass->m_lf."), &FontMemberList()},
        {QStringLiteral("CMyClass::m_lf."), &ElementList()},
    };
    return table;
}

// The length of the separator that ends the text, 0 when none does.
qsizetype SeparatorAtEnd(QStringView text) {
    if (text.endsWith(u"->") || text.endsWith(u"::"))
        return 2;
    return text.endsWith(u'.') ? 1 : 0;
}

} // namespace

// A word not in the table gives empty text, meaning no tip.
QString TipText(const QString& word) {
    for (const auto& [tipWord, stringId] : kTipWords) {
        if (word == QStringView(tipWord))
            return PromptPort::LoadString(stringId);
    }
    return {};
}

const std::vector<ListEntry>* ScopeEntries(const QString& scope) {
    return ScopeTable().value(scope, nullptr);
}

QString ScopeBeforeCaret(QStringView textBeforeCaret, QStringView wordDelimiters) {
    // Walks back one word at a time while a separator precedes it. With the space as the only
    // delimiter, "x = pMyClass->m_lf." gives "pMyClass->m_lf.". Text that does not end in ".",
    // "->" or "::" gives empty.
    qsizetype start = textBeforeCaret.size();
    qsizetype separator = SeparatorAtEnd(textBeforeCaret);
    if (separator == 0)
        return {};
    while (separator > 0) {
        qsizetype wordStart = start - separator;
        while (wordStart > 0 && !wordDelimiters.contains(textBeforeCaret[wordStart - 1]))
            --wordStart;
        // A separator with no word before it ends the walk. For example, "x = ." returns empty,
        // because start never moved from the end.
        if (wordStart == start - separator)
            break;
        start = wordStart;
        separator = SeparatorAtEnd(textBeforeCaret.first(start));
    }
    return textBeforeCaret.sliced(start).toString();
}

const std::vector<ListEntry>* ListForScope(const QString& scope) {
    if (const auto* entries = ScopeEntries(scope))
        return entries;
    // A scope that ends in a dot and is not in the table is retried with "->" in place of the dot;
    // "pMyClass.", for example, finds the list of "pMyClass->".
    if (scope.endsWith(QLatin1Char('.')))
        return ScopeEntries(scope.chopped(1) + QStringLiteral("->"));
    return nullptr;
}

} // namespace CodeEditorAids
