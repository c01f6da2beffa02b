#pragma once
#include <QString>

// Multi-line texts are kept with CR LF line ends, as the project file has them; edit controls work with LF.
namespace MultiLineText {

QString ToEditLines(const QString& stored);
QString ToStoredLines(const QString& edited);
// The length of an edited text once stored: every line end counts two.
qsizetype StoredLength(QStringView edited);

} // namespace MultiLineText
