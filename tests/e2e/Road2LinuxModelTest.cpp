// Road 2: a project of the linux_gcc model QL5-40MT built into a package whose program image is an ARM shared
// object, and downloaded over the serial link (a pseudo-terminal).
#include "platform/PromptPort.h"
#include "project/PackageHeader.h"
#include "project/PackageReader.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Resource ids of build output lines; each is loaded through PromptPort::LoadString and matched
// against whole lines of the build's output.
constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kBuildEnded = 660;
// Device id the simulated PLC reports, passed to StoppedPlc so the link answers as this model.
constexpr uint16_t kQl540MtId = 3360;
// ELF: a shared object (ET_DYN) for ARM (EM_ARM).
constexpr uint16_t kSharedObject = 3;
constexpr uint16_t kArm = 40;

// The steps run in order through Road and share state through the captured locals: the build step
// fills `package`, and the two later steps read its program image from it.
TEST(Road2LinuxModelTest, NewProjectBuiltIntoAnArmSharedObjectAndDownloadedOverSerial) {
    E2eProgramFolder folder;
    SimulatedPlcLink link(SimulatedPlcLink::Kind::Pty, PlcSteps::StoppedPlc(kQl540MtId),
                          SimulatedPlcLink::Folder::Current);
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app(folder);
    Road road;
    PackageReader package;

    road.Step("start", [&] { ASSERT_TRUE(app.Started()); });
    road.Step("new project on QL5-40MT", [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QL5-40MT")); });
    road.Step("save", [&] { ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("二号线.szp"))); });
    road.Step("build", [&] {
        // Each check needs a whole output line to match exactly, and on failure it prints the full
        // output.
        const QStringList lines = PlcSteps::Build(app);
        EXPECT_TRUE(lines.contains(PromptPort::LoadString(kBuildStarted))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(PromptPort::LoadString(kBuildEnded))) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << lines.join(u'\n').toStdString();
        // Asserted because the later steps read sections from `package`, which would be empty if
        // the read failed.
        ASSERT_TRUE(package.Read(PlcSteps::PackagePath(app)))
            << "no package at " << PlcSteps::PackagePath(app).toStdString();
    });
    road.Step("the image is an ARM shared object", [&] {
        const QByteArrayView image = package.Section(PackageHeader::ProgramImage);
        // In an ELF header, e_type sits at offset 16 and e_machine at 18, each two bytes wide, so
        // 20 bytes are needed to read both.
        ASSERT_GE(image.size(), 20);
        // The literal is split so that the hex escape stops after "7f"; written as one string, the
        // escape would also take the hex digits E and F of "ELF".
        EXPECT_EQ(image.first(4), QByteArrayView("\x7f"
                                                 "ELF"));
        // Both fields are read little-endian, so they match only a little-endian image.
        EXPECT_EQ(qFromLittleEndian<uint16_t>(image.data() + 16), kSharedObject);
        EXPECT_EQ(qFromLittleEndian<uint16_t>(image.data() + 18), kArm);
    });
    road.Step("download over the serial link", [&] {
        PlcSteps::Download(app, prompts, true);
        const plcsim::PlcState plc = link.Sim().state();
        const plcsim::ReceivedSection* image = plc.section(PlcSteps::kImageSectionType);
        ASSERT_NE(image, nullptr) << "no program image arrived";
        // The check passes when the received bytes are a prefix of the package's image, which
        // includes the case where the two are equal.
        EXPECT_TRUE(package.Section(PackageHeader::ProgramImage).startsWith(image->bytes));
        EXPECT_EQ(plc.runState, 0) << "the PLC was not started";
    });
    road.Step("exit", [&] { app.Exit(); });
}

} // namespace
