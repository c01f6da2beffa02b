/*
 * Filters the prompts recorded from index first onward down to message boxes, keeping their texts
 * in order.
 */
#include "tests/e2e/ShownMessages.h"

#include "tests/support/ScriptedPrompts.h"

QStringList MessagesShownSince(const ScriptedPrompts& prompts, qsizetype first) {
    QStringList texts;
    for (const ShownPrompt& shown : prompts.Shown().mid(first))
        if (shown.kind == ShownPrompt::Kind::MessageBox)
            texts << shown.text;
    return texts;
}
