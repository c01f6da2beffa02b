#pragma once
#include <QString>

class CCodeProg;

// The text a new "USER.H" or "USER.C" starts with: the file of that name in the "template" folder of the model
// folder `modelPath` below the program folder, read as ANSI text up to its first NUL, or the built-in text
// when there is no such file. Every other file starts empty.
QString DefaultCodeText(const CCodeProg& prog, const QString& modelPath);
