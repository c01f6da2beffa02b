#pragma once
#include "tests/shell/LimitedUser.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

// A copy of a built program with the libraries of ours that it needs and its resource library, so the program
// finds its folder, writes its "config.ini" there and keeps its registry key in a configuration folder of the
// test's own.
class ProgramCopy {
public:
    // `name`: an executable of the built program folder.
    explicit ProgramCopy(const QString& name = QStringLiteral("Tessaro"));

    void AddLibrary(const QString& name);
    // Links every other entry of the built program folder (catalog, templates, toolchains, archiver) into the copy.
    void LinkProgramFiles();
    // An environment variable of the started copy.
    void SetEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }
    // Starts the copy as `user`, which is then given the copy's folders, with its home and run-time folder there;
    // `byTool` where the tool the copy runs under (RunUnder) takes the user's ids and limit itself.
    void RunAs(const LimitedUser& user, bool byTool = false) {
        m_user = user;
        m_userTakenByTool = byTool;
    }
    // Runs `setup` in the started copy's process before the program, before it becomes the user it runs as; it
    // must allocate nothing and end the process (_exit) where it fails.
    void InChild(std::function<void()> setup) { m_childSetups.push_back(std::move(setup)); }
    // Starts the copy through a tool (a debugger, a profiler): the tool's command, which the program's path and
    // arguments follow.
    void RunUnder(QStringList tool) { m_tool = std::move(tool); }

    QString Folder() const { return m_dir.filePath(QStringLiteral("program")); }
    QString Program() const { return m_dir.filePath(QStringLiteral("program/") + m_name); }
    QString File(const QString& relative) const { return m_dir.filePath(relative); }
    QByteArray Read(const QString& relative) const;

    // Starts the copy offscreen with the test's configuration folder.
    void Start(QProcess& process, const QStringList& arguments = {}) const;
    // Starts the copy, waits until its window is up, sends the signal and waits for the end.
    void RunUntilSignal(int signal, QProcess& process, const QStringList& arguments = {}) const;

    // The built program folder.
    static QString BuiltProgramFolder();

private:
    QString m_name;
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    std::optional<LimitedUser> m_user;
    bool m_userTakenByTool = false;
    std::vector<std::function<void()>> m_childSetups;
    QStringList m_tool;
};
