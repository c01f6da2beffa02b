/*
 * Runs the program through ProgramMain with CBrenlowApp as the application class and returns its
 * exit code.
 */
#include "shell/CBrenlowApp.h"
#include "shell/ProgramMain.h"

int main(int argc, char** argv) {
    return ProgramMain<CBrenlowApp>(argc, argv);
}
