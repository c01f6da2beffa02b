// The loader's roads as a revision build runs them, on a TCP link to the simulated PLC. Built once per revision,
// TESSARO_REVISION naming it.
#include "comm/dialogs/CProgLoaderDlg.h"
#include "platform/ProgramFolder.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/comm/loader/LoaderDialogControls.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

// The same password is put into the simulated PLC and typed into the panel, so the upload gets
// past the PLC's password check only because both sides agree.
const QString kPassword = QStringLiteral("592613");

// What the revision does: the extension a name typed without one gets in the upload's save dialog, whether a
// PLC of device 1303 refuses a package of another model, and the filter of the loader's browse dialog.
struct Revision {
    // Appended to the typed name to give the path the test expects; when it is empty, the file is
    // expected under the name exactly as typed.
    const char* uploadExtension;
    // When true, the download test expects only the refusal and no package part at the PLC; when
    // false, it expects the refusal's forcing question and a completed download.
    bool refuses1303;
    // Compared verbatim with the filter of the file dialog that the loader's Browse button opens.
    const char* browseFilter;
};
#if TESSARO_REVISION == 201908
constexpr Revision kRevision{"", true, "User Data Files (*.szd)|*.szd||"};
#elif TESSARO_REVISION == 201906
constexpr Revision kRevision{".szp", false, "User Data Files (*.szd;*.hex)|*.szd;*.hex||"};
#endif

// Gives an empty array when the file cannot be opened, so a missing saved file fails the
// comparison with the project instead of aborting the test.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(RevisionRoadsTest, AnUploadSavedUnderATypedNameWithoutExtension) {
    const QByteArray project = LoaderPackage::ProjectFile(10, "the project file, as the PLC keeps it");
    LoaderBench bench(Kind::Tcp);
    {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        bench.Package().AddArchiveOf(project);
    }
    bench.Sim().update([&](PlcState& s) {
        // The PLC hands back exactly the archive that was packed, so the saved file can be
        // compared byte for byte with the project.
        s.archive = bench.Package().Section(PackageHeader::ProjectArchive);
        s.uploadAllowed = true;
        s.uploadPassword = kPassword.toLatin1();
    });
    ScriptedPrompts prompts;
    const QString typed = bench.WorkPath(QStringLiteral("back"));
    prompts.AnswerFileDialog(typed);
    bench.Panel().AddPassword(kPassword);
    // The Yes answers the last prompt, the one the final expectation checks for the saved path.
    prompts.AnswerMessageBox(IDYES);

    // For revision 201906 a typed ".../back" is expected as ".../back.szp"; for 201908 it stays
    // ".../back".
    const QString saved = typed + QString::fromLatin1(kRevision.uploadExtension);
    EXPECT_EQ(bench.RunUpload(), saved);
    EXPECT_EQ(ReadFile(saved), project);
    EXPECT_EQ(prompts.Shown().last().text, QStringLiteral("工程上载成功，路径为%1，是否打开？").arg(saved));
}

TEST(RevisionRoadsTest, APlcOfDevice1303WithAPackageOfAnotherModel) {
    LoaderBench bench(Kind::Tcp, CurrentPlc());
    bench.Sim().update([](PlcState& s) { s.deviceId = 1303; });
    // This model name is the one the expected refusal text ends with.
    bench.Policy().Names[1303] = QStringLiteral("QX-1303");
    ScriptedPrompts prompts;
    const QString refusal = QStringLiteral("设备型号不符，不能下载，请重新选择设备类型为：QX-1303");
    if (kRevision.refuses1303) {
        prompts.AnswerMessageBox(IDOK);
    } else {
        prompts.AnswerMessageBox(IDYES);
        prompts.AnswerMessageBox(IDNO); // start the PLC?
    }
    bench.RunDownload();

    ASSERT_FALSE(prompts.Shown().isEmpty());
    if (kRevision.refuses1303) {
        EXPECT_EQ(prompts.Shown()[0].text, refusal);
        // An empty list means no part of the package reached the PLC.
        EXPECT_TRUE(bench.ReceivedTypes().isEmpty());
    } else {
        EXPECT_EQ(prompts.Shown()[0].text,
                  refusal + QStringLiteral("，如果强制下载可能会导致系统故障，是否强制下载？"));
        // On the forced road the PLC receives two parts, in this order.
        EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
    }
}

TEST(RevisionRoadsTest, TheLoadersBrowseDialogOffersThePackagesOfTheRevision) {
    LoaderBench bench(Kind::Tcp, CurrentPlc());
    bench.Package().Write(bench.PackagePath());
    CProgLoaderDlg loader(bench.Resources(), std::make_unique<FixedLoaderPolicy>(), nullptr,
                          CommTimings{});
    loader.SetPackagePath(bench.PackagePath());
    ScriptedPrompts prompts;
    // Answers the file dialog that Browse opens; only the filter it was opened with is checked.
    prompts.AnswerFileDialog(QString());
    prompts.DriveDialog([](QDialog& dialog) {
        QTest::mouseClick(LoaderDialogControls::Control<QPushButton>(dialog, LoaderDialogControls::kBrowse),
                          Qt::LeftButton);
        // Rejecting the loader ends its modal loop, so DoModal returns and the recorded prompts
        // can be checked.
        dialog.reject();
    });
    loader.DoModal();

    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(prompts.Shown()[1].filter, QString::fromLatin1(kRevision.browseFilter));
}
