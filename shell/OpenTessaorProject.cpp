#include "shell/LoaderWithoutProject.h"

// Exported for programs that load the main program: runs the program loader with an empty package path.
extern "C" __attribute__((visibility("default"))) void OpenTessaorProject() {
    RunLoaderWithoutProject();
}
