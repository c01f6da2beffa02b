#pragma once
#include <QString>
#include <QStringList>

// What the built program shows, read from its Chinese library: for the tests that drive the program.

// A text of the library, its "%d" fields filled in order.
QString ProgramText(int id, const QStringList& numbers = {});
// A command's entry in the document menu as an open menu shows it.
QString ProgramMenuText(unsigned command);
