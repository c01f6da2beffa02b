/*
 * Starts the tool with stdout and stderr merged, writes all of the input, and closes stdin so that
 * a tool reading to end of file can finish; waits up to the limit and kills it past that.
 */
#include "tests/support/ToolRun.h"

#include <QProcess>

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& input, std::chrono::milliseconds limit) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(QString::fromStdString(folder));
    process.start(QString::fromStdString(program), list);
    ToolRun run;
    run.started = process.waitForStarted();
    if (!run.started) {
        run.output = process.errorString().toStdString();
        return run;
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    run.finished = process.waitForFinished(static_cast<int>(limit.count()));
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crash or a kill gives -1 rather than an exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll().toStdString();
    return run;
}
