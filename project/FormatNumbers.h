#pragma once
#include <QList>
#include <QString>

// Fills the "%d" conversions of a string-table text ("%d", "%02d", "%5d"; "%%" gives "%") with the numbers in
// order, in the C locale. Any other conversion, and one beyond the numbers given, stays as it stands, so a
// text from the resource library can never make the formatting read what it was not given.
QString FormatNumbers(const QString& format, const QList<int>& numbers);
