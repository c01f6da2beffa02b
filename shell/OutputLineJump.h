#pragma once
#include <QString>
#include <functional>

class CodeEditorOpener;
class LocateRecordSource;
class UserCode;

// The output window's double click: a compiler line ("user.c:12: ...") opens every user C file and user
// instruction source whose lower-cased name it carries, at its line; a network line (">>Network 3:...")
// locates the first compile-error record of the unit named by the nearest header (">[MAIN]...") above it.
class OutputLineJump {
public:
    // The list's line at an index.
    using LineAt = std::function<QString(int index)>;

    // Any of them may be null; the jumps that need it then do nothing.
    OutputLineJump(UserCode* code, CodeEditorOpener* editors, LocateRecordSource* locations);

    // The jump of the line at `index`; the first line and empty lines have none.
    void Run(const LineAt& lineAt, int index) const;

private:
    void JumpToSource(const QString& line) const;
    void JumpToNetwork(const LineAt& lineAt, int index, const QString& line) const;

    UserCode* m_code;
    CodeEditorOpener* m_editors;
    LocateRecordSource* m_locations;
};
