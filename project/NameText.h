#pragma once
#include <QStringView>

// True when the text holds none of < > ? \ " * : / and the full stop: the rule for symbol and table names.
bool IsValidNameText(QStringView text);
