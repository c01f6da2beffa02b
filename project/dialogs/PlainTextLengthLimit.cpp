/*
 * Cuts inserted text from a plain-text edit once its stored length passes the limit, comparing
 * each change with the text kept in m_previous.
 */
#include "project/dialogs/PlainTextLengthLimit.h"

#include "project/MultiLineText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

PlainTextLengthLimit::PlainTextLengthLimit(QPlainTextEdit* edit, qsizetype limit)
    : QObject(edit), m_edit(edit), m_limit(limit), m_previous(edit->toPlainText()) {
    connect(edit, &QPlainTextEdit::textChanged, this, &PlainTextLengthLimit::Trim);
}

void PlainTextLengthLimit::Trim() {
    const QString text = m_edit->toPlainText();
    const qsizetype length = MultiLineText::StoredLength(text);
    const qsizetype growth = length - MultiLineText::StoredLength(m_previous);
    // Only growth is cut, never older excess. With a limit of 1024, 1030 stored before and one
    // character typed, excess is min(7, 1) = 1. Deletions give negative growth and pass unchanged.
    qsizetype excess = std::min(length - m_limit, growth);
    if (excess <= 0) {
        m_previous = text;
        return;
    }
    // The insertion lies between what the old and the new text have in common at either end.
    const qsizetype shorter = std::min(text.size(), m_previous.size());
    qsizetype prefix = 0;
    while (prefix < shorter && text.at(prefix) == m_previous.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // Capping the suffix at shorter - prefix keeps the two ends from overlapping. For example,
    // "ab" to "aXb" gives prefix 1 and suffix 1, so the insertion is [1, 2).
    while (suffix < shorter - prefix &&
           text.at(text.size() - 1 - suffix) == m_previous.at(m_previous.size() - 1 - suffix))
        ++suffix;
    const qsizetype end = text.size() - suffix;
    qsizetype start = end;
    while (excess > 0 && start > prefix) {
        --start;
        // A line end counts two, so cutting one stored character can remove a whole line end.
        excess -= text.at(start) == u'\n' ? 2 : 1;
    }
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // The removal fires textChanged and re-enters Trim, which finds nothing left to cut and only
    // records the text.
    cursor.removeSelectedText();
    m_previous = m_edit->toPlainText();
}
