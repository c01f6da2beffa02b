#pragma once
#include "tests/shell/ProgramCopy.h"

#include <QString>

// A program copy made ready to open a new project named on its command line, with the frame driver preloaded.
struct DrivenProject {
    QString project;   // to name on the command line
    QString firstUnit; // the project's first program unit
    QString report;    // where the frame driver reports
};

// Links the program files into the copy, saves a new project of the model in its "work" folder (with `networks`
// typical networks in its main program when given, WriteNewProjectFile) and has the frame driver report.
DrivenProject PrepareDrivenProject(ProgramCopy& copy, int modelId, int networks = 0);
