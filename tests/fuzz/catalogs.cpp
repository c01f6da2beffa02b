// The catalogs beside the program, as a model change reads them: the first byte picks the file ("devicetype.xml",
// a model's "systemconfig.xml", its hardware description with the board and module catalogs, or its
// "SystemSymbol.xml"), the rest is the file. Catalogs are only read; a load must end with tables or none.
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceType.h"
#include "project/CDeviceTypeCollection.h"
#include "project/CSymbolTableCollection.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "tests/support/TestPaths.h"

namespace {

const QString kShippedModel = TestPaths::Source(u"/catalog/QX3-16MR");

// A program folder of the scratch folder with one model folder "M", holding the shipped model's system
// configuration so that its hardware description is read.
const QString& ProgramFolderPath() {
    static const QString folder = [] {
        const QString program = QFileInfo(Fuzz::WriteScratchFile(QStringLiteral("program.txt"), {}))
                                    .dir()
                                    .filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/M"));
        QFile::copy(kShippedModel + QStringLiteral("/systemconfig.xml"),
                    program + QStringLiteral("/M/systemconfig.xml"));
        return program;
    }();
    return folder;
}

void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(ProgramFolderPath() + u'/' + relative);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::Fail("cannot write the catalog");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static const ProgramFolder::ScopedOverride program(ProgramFolderPath());
    if (size == 0)
        return 0;
    const QByteArray file = Fuzz::Bytes(data + 1, size - 1);
    CDeviceType model;
    model.Path = QStringLiteral("M");
    model.HardwareConfig = QStringLiteral("hardware.xml");
    switch (data[0] % 4) {
    case 0: {
        Write(QStringLiteral("devicetype.xml"), file);
        CDeviceTypeCollection devices;
        devices.LoadDeviceTypes();
        break;
    }
    case 1: {
        Write(QStringLiteral("M/systemconfig.xml"), file);
        CConfigCollection catalogs;
        catalogs.LoadSystemConfig(model);
        // The next input of another kind finds the shipped configuration again.
        QFile::remove(ProgramFolderPath() + QStringLiteral("/M/systemconfig.xml"));
        QFile::copy(kShippedModel + QStringLiteral("/systemconfig.xml"),
                    ProgramFolderPath() + QStringLiteral("/M/systemconfig.xml"));
        break;
    }
    case 2: {
        Write(QStringLiteral("M/hardware.xml"), file);
        CConfigCollection catalogs;
        catalogs.LoadSystemConfig(model);
        break;
    }
    default: {
        Write(QStringLiteral("M/SystemSymbol.xml"), file);
        CSymbolTableCollection symbols;
        symbols.LoadSystemSymbols(model);
        break;
    }
    }
    return 0;
}
