/*
 * Sets up the state that every fuzz target shares in its process: an application object, a message
 * filter, prompts that return at once, and a program folder override. Files go into a
 * QTemporaryDir made on first use, in /dev/shm when that folder exists. Failed reads, failed
 * writes and round-trip mismatches all end in Fail, which prints a reason and aborts, so the
 * fuzzer records the input as a crash.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "tests/support/TestPaths.h"

namespace {

// Every prompt answered as if the user had closed it.
class ClosingPrompts final : public PromptResponder {
public:
    // A message box returns what MessageBoxEscapeAnswer gives for its style, a modal dialog
    // returns 0, and a file dialog returns an empty name, so no prompt blocks a run.
    int MessageBox(const MessageBoxRequest& request) override { return MessageBoxEscapeAnswer(request.style); }
    int RunModal(QDialog&) override { return 0; }
    QString ChooseFile(const FileDialogRequest&) override { return {}; }
};

// In memory where the machine has a memory file system: saves are synced to disk, and a disk makes runs slow.
QTemporaryDir& Scratch() {
    // The folder is made on the first call. The XXXXXX part is replaced with unique characters, so
    // parallel fuzz processes get separate folders.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/tessaro-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tessaro-fuzz-XXXXXX"));
    return folder;
}

} // namespace

namespace Fuzz {

void Initialise(bool gui) {
    static bool done = false;
    if (done)
        return;
    done = true;
    // These are static because QCoreApplication keeps a reference to argc and the argv pointers
    // for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // The platform variable must be set before the GUI application below is constructed, because
    // the application reads it then.
    if (gui)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // If an application already exists, it is kept and the pointer stays null; otherwise the
    // static unique_ptr owns the new one until the process exits.
    static const std::unique_ptr<QCoreApplication> app = QCoreApplication::instance() ? nullptr
                                                         : gui ? std::make_unique<QGuiApplication>(argc, argv)
                                                               : std::make_unique<QCoreApplication>(argc, argv);
    // Readers warn of what they refuse; a run of millions of inputs would print nothing else.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Only critical and fatal messages are printed; debug, info and warning messages are
        // dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    static ClosingPrompts prompts;
    PromptPort::Install(&prompts);
    static ProgramFolder::ScopedOverride folder(TestPaths::Source(u"/catalog"));
}

QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString WriteScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = Scratch().filePath(name);
    QFile file(path);
    // A short write counts as a failure, so a target never goes on to read a partly written file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read back a written file");
    return file.readAll();
}

QString TemporaryFolder() {
    // Setting TMPDIR makes QDir::tempPath and other Unix temporary-file users in this process
    // write here, so TemporaryFolderIsEmpty can see anything left behind.
    static const QString folder = [] {
        const QString path = Scratch().filePath(QStringLiteral("tmp"));
        QDir().mkpath(path);
        qputenv("TMPDIR", QFile::encodeName(path));
        return path;
    }();
    return folder;
}

bool TemporaryFolderIsEmpty() {
    // Hidden and System are included so that dot files, sockets and FIFOs also count as leftovers.
    return QDir(TemporaryFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void RequireSameBytes(const QByteArray& first, const QByteArray& second, const char* what) {
    if (first != second)
        Fail(what);
}

void Fail(const char* what) {
    std::fprintf(stderr, "round trip failed: %s\n", what);
    // Aborting rather than returning lets the fuzzer keep the input that caused the mismatch.
    std::abort();
}

} // namespace Fuzz
