// Exported for programs that load the main program. It will run the program loader dialog with an empty
// package path once that dialog exists; until then it returns at once.
extern "C" __attribute__((visibility("default"))) void OpenTessaorProject() {}
