#pragma once
#include <QString>

class CProjectManager;

// The files and folders of one build, from the project file's path, the program folder and the current model's
// folder. Paths are joined with "/" and keep every name's stored case.
struct BuildPaths {
    static BuildPaths Of(const CProjectManager& project);

    QString programDir;   // the folder of the running program
    QString runtimeDir;   // <program>/<model Path>/ucommon, no trailing separator
    QString buildDir;     // <project folder>/<project name>
    QString listing;      // <build>/<name>.lst
    QString cSource;      // <build>/<name>.c
    QString image;        // <build>/<name>.bin
    QString package;      // <build>/<name> with the build variant's package extension
    QString linkerOutput; // <build>/fl.out

    // A file of the build folder.
    QString InBuild(const QString& fileName) const { return buildDir + u'/' + fileName; }
    // A file of the runtime folder.
    QString InRuntime(const QString& fileName) const { return runtimeDir + u'/' + fileName; }
};
