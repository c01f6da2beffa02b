#pragma once
#include <QString>
#include <QStringList>

class CUserInstCollection;

// Lower-cases a toolchain line and cuts the path in front of a compiler location (the first ".c:", else the
// first ".h:") to the bare file name, at the last "\" or "/", so the output window can match the file.
void FilterCompilerLine(QString& line);

// Shows every user instruction's function name (as the lower-cased line holds it) as "MacroEntry", the name the
// user writes in the instruction's source. Empty names change nothing.
void UnmapInstNames(QString& line, const QStringList& functionNames);

// The function names of the instructions, in project order.
QStringList InstFunctionNames(const CUserInstCollection& insts);
