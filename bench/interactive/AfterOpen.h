#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

// The steps a user takes right after opening a project, each sample in a fresh process of this program: it is
// started, opens the project from the menu and takes one kind of step at once (or, for the memory, once the
// window has laid the project out), as a user meets the program after starting it.
namespace AfterOpen {

// The rows they give, in the order of the table, with their units.
struct Row {
    const char* name;
    const char* unit;
};
const std::vector<Row>& Rows();

// In the benchmark's process: `samples` fresh processes of `program` for each kind of step on the project of
// `networks` networks. The values by row; the failures of the processes in `errors`.
std::map<std::string, std::vector<double>> Sample(const QString& program, const QString& project, int networks,
                                                  int samples, QStringList& errors);

// In a fresh process: the arguments name a kind of step; its values are written to the standard output. Answers
// -1 when the arguments are not those of a fresh process, else the process's exit code.
int RunIfAsked(int argc, char** argv);

} // namespace AfterOpen
