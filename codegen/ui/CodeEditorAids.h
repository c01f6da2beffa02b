#pragma once
#include <QString>
#include <QStringView>
#include <vector>

// What the C code editor offers while typing: tips for the run-time's system functions and lists of names
// after a scope text such as "set." or "this->m_lf.".
namespace CodeEditorAids {

// One entry of a name list: the name and the index of its image in the editor's images.
struct ListEntry {
    QString name;
    int image = 0;

    bool operator==(const ListEntry&) const = default;
};

// The description of one of the 21 system words (strings 803-823), or empty for any other word.
QString TipText(const QString& word);

// The entries the scope table holds for exactly this scope text, in table order; none for an unknown scope.
const std::vector<ListEntry>* ScopeEntries(const QString& scope);

// The scope text that ends at the caret: the identifiers joined by ".", "->" or "::" before it, up to the
// separator just typed; characters that are no word delimiters belong to identifiers. Empty when the text
// before the caret ends in no separator.
QString ScopeBeforeCaret(QStringView textBeforeCaret, QStringView wordDelimiters);

// The list for a scope: its own entries or, for a scope ending in "." that the table lacks, those of the same
// scope ending in "->". Null when there is none.
const std::vector<ListEntry>* ListForScope(const QString& scope);

} // namespace CodeEditorAids
