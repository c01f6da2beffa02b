#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a Qt application object, prompts answered as if closed, the source tree's
// catalog as program folder, a scratch folder, and the round-trip check.
namespace Fuzz {

// Once per process, from LLVMFuzzerInitialize or the first input. `gui` makes the application a GUI one on the
// offscreen platform, for readers that need the clipboard; an application the target made first stays.
void Initialise(bool gui = false);

QByteArray Bytes(const uint8_t* data, size_t size);

// A file of the process's scratch folder, replaced on each call.
QString WriteScratchFile(const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
// A folder of the scratch folder that is the process's folder for temporary files from the first call on, and
// whether nothing is left in it.
QString TemporaryFolder();
bool TemporaryFolderIsEmpty();

// What was written from what was read must write again byte for byte; anything else aborts the run.
void RequireSameBytes(const QByteArray& first, const QByteArray& second, const char* what);
[[noreturn]] void Fail(const char* what);

} // namespace Fuzz
