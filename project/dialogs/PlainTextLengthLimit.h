#pragma once
#include <QObject>
#include <QString>

class QPlainTextEdit;

// Keeps a multi-line edit within a number of characters as the text will be stored (a line end counts two):
// what is typed, pasted or dropped beyond the limit is cut from the end of the insertion. Text that was
// longer before the limit applied stays until the user shortens it.
class PlainTextLengthLimit : public QObject {
public:
    PlainTextLengthLimit(QPlainTextEdit* edit, qsizetype limit);

private:
    void Trim();

    QPlainTextEdit* m_edit;
    qsizetype m_limit;
    QString m_previous;
};
