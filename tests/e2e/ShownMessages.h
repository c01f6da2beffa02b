#pragma once
#include <QStringList>

class ScriptedPrompts;

// The texts of the message boxes shown since the prompt numbered `first`, in order.
QStringList MessagesShownSince(const ScriptedPrompts& prompts, qsizetype first);
