#pragma once
#include <QString>

class ResourceLibrary;

namespace Fuzz {

// Initialise with a widgets application on the offscreen platform, for targets that show Pelmira's dialogs.
void InitialiseWithWidgets();

// The fuzz build's Pelmira, loaded once per process; from then on message boxes by string id show its texts.
ResourceLibrary& Pelmira();
QString Text(int id);

} // namespace Fuzz
