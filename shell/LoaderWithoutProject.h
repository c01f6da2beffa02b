#pragma once

// Runs the program loader as the exported OpenTessaorProject does, for a program that loads ours: no package,
// no project (model names from the program folder's catalog, the update type from the package) and the
// resource library "config.ini" names. A host without an application object gets one for the call.
void RunLoaderWithoutProject();
