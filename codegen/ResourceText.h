#pragma once
#include <QString>
#include <initializer_list>

// A text of the resource library with its "%d" and "%s" fields filled in order by the arguments and "%%" as
// "%". Fields beyond the arguments stay empty; the text is never handed to printf, so a translated library
// cannot make it read arguments that are not there.
QString FormatResourceText(int stringId, std::initializer_list<QString> arguments);
