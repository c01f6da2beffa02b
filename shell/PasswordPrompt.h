#pragma once
#include <QString>
#include <functional>

class ResourceLibrary;
class QWidget;

// Asks for the password of a protected program unit or user instruction until `check` accepts it: a wrong
// one is told (string 595) and asked again. False when the user cancels.
bool AskForPassword(ResourceLibrary& resources, QWidget* parent, const std::function<bool(const QString&)>& check);
