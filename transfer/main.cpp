/*
 * Hands MirdellApp to ProgramMain and returns its exit code.
 */
#include "shell/ProgramMain.h"
#include "transfer/MirdellApp.h"

int main(int argc, char** argv) {
    return ProgramMain<MirdellApp>(argc, argv);
}
