#pragma once
#include <QString>

// Saves a new project of the model at `path`, read from the catalog of `programFolder`, as the new-project
// command makes it, its main program holding `networks` typical networks instead of its first one when given;
// returns the name of its first program unit.
QString WriteNewProjectFile(const QString& programFolder, const QString& path, int modelId, int networks = 0);
