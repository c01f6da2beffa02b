/*
 * Checks a new user C file name against the file-name rules and against the project's existing
 * names.
 */
#include "codegen/NewCodeFileName.h"

#include "codegen/CCodeProgCollection.h"
#include "codegen/UserCodeNames.h"

namespace {

// ".c" or ".h".
constexpr qsizetype kExtensionLength = 2;

} // namespace

NewCodeFileName CheckNewCodeFileName(const QString& entered, qint32 kind, const CCodeProgCollection& files) {
    CCodeProg completed;
    completed.SetName(entered);
    completed.SetKind(kind);
    completed.FixExtension();
    NewCodeFileName result{completed.GetName()};
    // The plain-name check looks at the entered text and the length check at the completed name:
    // "x" becomes "x.c", length 3, and passes. The duplicate check ignores letter case.
    if (!IsPlainFileName(entered) || result.name.size() <= kExtensionLength)
        result.refusal = NewCodeFileName::kNotAFileName;
    else if (files.FindByName(result.name, Qt::CaseInsensitive))
        result.refusal = NewCodeFileName::kSameName;
    return result;
}
