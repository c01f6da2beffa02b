// Project archives as an upload receives them from a PLC, unpacked by the program folder's archiver (7-Zip) and
// saved as the project the user chose. A project file larger than a project may be, or anything but a regular
// "z.szp", must leave the chosen file as it was; what is saved is never larger than a project may be.
#include "comm/UploadedArchive.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>
#include "tests/support/TestPaths.h"

namespace {

const QByteArray kChosen = "the file the user chose";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    // The archiver wrapper of the source tree.
    static const ProgramFolder::ScopedOverride archiver(TestPaths::Source(u"/codegen/archiver"));
    const QString target = Fuzz::WriteScratchFile(QStringLiteral("chosen.szp"), kChosen);
    const QString folder = QFileInfo(target).dir().filePath(QStringLiteral("upload"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const UploadedArchive uploaded(folder, std::chrono::seconds(20));
    Fuzz::WriteScratchFile(QStringLiteral("upload/z.zip"), Fuzz::Bytes(data, size));
    if (!uploaded.SaveProjectAs(target)) {
        Fuzz::RequireSameBytes(Fuzz::ReadFile(target), kChosen, "the chosen file after a failed upload");
        return 0;
    }
    if (QFileInfo(target).size() > CProjectManager::kLargestProjectFile)
        Fuzz::Fail("an upload saved a project file larger than a project may be");
    return 0;
}
