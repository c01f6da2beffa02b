#pragma once
#include "codegen/ProjectArchive.h"
#include "config/model/CQuorraModuleTable.h"
#include "config/model/ModuleSlotTable.h"
#include "project/PackageHeader.h"
#include "variant/VariantTraits.h"

#include <QByteArray>
#include <QString>
#include <chrono>

class CBuildRedir;
class CProjectManager;

// Writes the download package of the open project: the program image, the PLC's and its bus modules' firmware,
// the project archive when upload is allowed, and the first 1000 bytes of the configuration block with the
// program information record and the modules' firmware versions. The package is built from a copy of the block
// and appears under its name only when complete; only then does the project's block take the record (bytes 0
// to 89). Its module slot table never changes. Builds that want it get a byte-identical copy of the package
// beside it, under the same name with their copy extension.
class PackageWriter {
public:
    // The runner runs the archiver; both must outlive the writer.
    PackageWriter(CProjectManager& project, CBuildRedir& runner, const VariantTraits& traits = VariantTraits::Active());

    // The package of the open project in the given build: in the build folder, the project name with the build's
    // package extension. The build, the download command and the writer all use this one name.
    static QString PackagePath(const CProjectManager& project, const VariantTraits& traits = VariantTraits::Active());

    void SetArchiverTimeout(std::chrono::milliseconds timeout) { m_archiverTimeout = timeout; }

    // Packs `image` (the linked program) into `package`. True on success, after the three output lines on version,
    // size and date; the image is deleted then. A failure shows its message box (an empty image fails without
    // one) and leaves no package, no temporary file and the project as it was. The copy replaces an older one; when
    // it cannot be written, neither it nor the package is left, so no stale copy sits beside a new package.
    bool WritePackage(const QString& image, const QString& package);

private:
    // Firmware A of every occupied module slot; each slot record takes the firmware's version, and type 2013 is
    // written as 2011, as the PLC knows it.
    bool AppendModuleFirmwareA(ModuleSlotTable& moduleSlots, QByteArray& package, PackageHeader& header) const;
    // Firmware B of every occupied slot whose module type has one (after the rewrite, so 2013 takes 2011's).
    bool AppendModuleFirmwareB(const ModuleSlotTable& moduleSlots, QByteArray& package, PackageHeader& header) const;
    // The catalogue's first module type with the id; null after the message box.
    const CQuorraModule* FindModule(int id) const;
    QString FirmwarePath(const QString& file) const;
    void AddSummaryLines(uint32_t imageSize) const;
    // Writes the copy of the package; false, after its message and with both files removed, when it fails.
    bool WriteCopy(const QString& package, const QByteArray& bytes) const;

    CProjectManager& m_project;
    CBuildRedir& m_runner;
    std::chrono::milliseconds m_archiverTimeout = ProjectArchive::kDefaultTimeout;
    QString m_copyExtension;
};
