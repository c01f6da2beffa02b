// The built transfer utility as it ships: what it is made of, and a copy of it without the converter library
// that a user drives through its own window to send a package to the simulated PLC.
#include "platform/ProgramFolder.h"
#include "project/PackageHeader.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/comm/loader/LoaderPackage.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/support/ElfFile.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

const QString kDownloadDone = QStringLiteral("程序下载成功，强制PLC进入运行模式？");
constexpr int kImageSectionType = 11, kConfigurationSectionType = 12;

// Whether a demangled symbol belongs to the class: its members, vtable and type information.
bool HasClass(const QStringList& symbols, const QString& name) {
    const QRegularExpression member(QStringLiteral("(^|[^A-Za-z0-9_])%1(::|$)").arg(name));
    return std::any_of(symbols.begin(), symbols.end(),
                       [&](const QString& symbol) { return member.match(symbol).hasMatch(); });
}

QString BuiltProgram(const char* name) {
    return ProgramCopy::BuiltProgramFolder() + u'/' + QString::fromLatin1(name);
}

TEST(MirdellProgram, NeedsNoHarnoxAndHoldsNoMainFrameMonitorCodeGeneratorOrConfigurationPages) {
    EXPECT_FALSE(ElfFile::NeededLibraries(BuiltProgram("Mirdell")).contains(QStringLiteral("libHarnox.so")));
    EXPECT_TRUE(ElfFile::NeededLibraries(BuiltProgram("Tessaro")).contains(QStringLiteral("libHarnox.so")));

    const QStringList mirdell = ElfFile::DefinedSymbols(BuiltProgram("Mirdell"));
    const QStringList tessaro = ElfFile::DefinedSymbols(BuiltProgram("Tessaro"));
    // Each in the main program, so a renamed class cannot make the check pass.
    for (const char* absent :
         {"CMainFrame", "CWatchBar", "CPlcMonitor", "CCodeGenerator", "CStdCodeGenerator", "CLogicProgGenerator",
          "ProjectBuild", "CodeProjectExtension", "CSystemConfigSheet", "CIOConfigPage", "CSoftwareConfigSheet"}) {
        SCOPED_TRACE(absent);
        EXPECT_TRUE(HasClass(tessaro, QString::fromLatin1(absent)));
        EXPECT_FALSE(HasClass(mirdell, QString::fromLatin1(absent)));
    }
    // What it is made of: the loader and the windows of the four document templates.
    for (const char* present : {"CProgLoaderDlg", "CTextProgressCtrl", "CCommParaDlg", "CLogicProgView",
                                "CSymbolTableView", "CCodeView", "CGEUseStatusView", "OpenTessaorProject"}) {
        SCOPED_TRACE(present);
        EXPECT_TRUE(HasClass(mirdell, QString::fromLatin1(present)));
    }
}

// The report of the loader driver: the path the window showed and the messages it answered.
struct DriverReport {
    QString path;
    QStringList messages;
};

DriverReport ReadReport(const QString& path) {
    DriverReport report;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QString key = line.section(u'=', 0, 0);
            const QString value = line.section(u'=', 1);
            if (key == QStringLiteral("path"))
                report.path = value;
            else if (key == QStringLiteral("message"))
                report.messages << value;
        }
    return report;
}

TEST(MirdellProgram, ACopyWithoutHarnoxSendsThePackageChosenWithTheBrowseButtonAndStartsThePlc) {
    ProgramCopy copy(QStringLiteral("Mirdell"));
    ASSERT_FALSE(QFile::exists(copy.Folder() + QStringLiteral("/libHarnox.so")));
    // "comm.config" of the copy's folder names the simulated PLC on 127.0.0.1.
    const ProgramFolder::ScopedOverride folder(copy.Folder());
    SimulatedPlcLink link(SimulatedPlcLink::Kind::Tcp, CurrentPlc(), SimulatedPlcLink::Folder::Current);
    ASSERT_TRUE(QDir().mkpath(copy.File(QStringLiteral("work"))));
    const QString path = copy.File(QStringLiteral("work/plant.szd"));
    LoaderPackage package;
    package.SetSection(PackageHeader::ProgramImage, LoaderPackage::Pattern(800, 3), 7);
    package.Write(path);

    const QString report = copy.File(QStringLiteral("report"));
    copy.SetEnvironment(QStringLiteral("LD_PRELOAD"), TestPaths::LoaderDriver());
    copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_REPORT"), report);
    copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_PACKAGE"), path);
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted());
    // The driver closes the window once the download has ended, which ends the program.
    ASSERT_TRUE(ProcessEventsUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::minutes(2)))
        << "the utility never ended";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const DriverReport shown = ReadReport(report);
    EXPECT_EQ(shown.path, path);
    EXPECT_EQ(shown.messages, QStringList{kDownloadDone});
    const plcsim::PlcState plc = link.Sim().state();
    const plcsim::ReceivedSection* image = plc.section(kImageSectionType);
    ASSERT_NE(image, nullptr) << "no program image arrived";
    EXPECT_EQ(image->bytes, package.Section(PackageHeader::ProgramImage));
    EXPECT_NE(plc.section(kConfigurationSectionType), nullptr) << "no configuration arrived";
    // Yes to the last question started the PLC.
    EXPECT_EQ(plc.runState, 0);
}

} // namespace
