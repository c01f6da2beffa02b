#pragma once
#include <QString>
#include <QStringView>

// The folders of this checkout and of its build, and the files the build makes for tests. One small generated
// source holds them (TestPaths.cpp.in), so no compile line names a folder and a checkout in another folder
// reuses the compiler cache of this one.
namespace TestPaths {

// The source tree, the build folder and its program folder, each followed by `relative` ("/catalog", say).
QString Source(QStringView relative = {});
QString Build(QStringView relative = {});
QString BuiltProgram(QStringView relative = {});

// Programs and libraries built for the tests.
QString FrameDriver();        // preloaded into Tessaro to drive its window
QString LoaderDriver();       // preloaded into Mirdell to drive its window
QString RedirectTestChild();  // the child program of the tool-runner tests
QString TaskPlaceTaker();     // takes every task place its user has left under a task limit
QString ThreadRefusal();      // preloaded into a program to refuse its thread starts once a file exists
QString PlcRunTimeLibrary();  // the PLC run-time built for the host
QString PlcHostMainLibrary(); // the entry point of a PLC program run scan by scan on the host

} // namespace TestPaths
