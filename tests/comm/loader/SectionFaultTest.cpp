// Link faults at every step of every kind of section, on every link: the road shows its message and never a
// success for the section, and the PLC keeps no completed copy of what it did not confirm.
#include "comm/LoaderStrings.h"
#include "comm/SendSection.h"
#include "platform/ProgramFolder.h"
#include "tests/comm/loader/LoaderBench.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <tuple>
#include "tests/support/TestPaths.h"

using namespace plcsim;
using namespace LoaderStrings;
using Kind = SimulatedPlcLink::Kind;

namespace {

struct FaultCase {
    const char* name;
    FaultKind kind;
    int value;
};

const FaultCase kFaults[] = {{"drop", FaultKind::Drop, 0},
                             {"bad checksum", FaultKind::BadChecksum, 0},
                             {"refusal", FaultKind::Status, 0},
                             {"wrong echo", FaultKind::WrongEcho, 0},
                             {"late reply", FaultKind::Delay, SimulatedPlcLink::kLateReplyMs}};

enum class Step { Begin, FirstBlock, MiddleBlock, LastBlock, End };
const Step kSteps[] = {Step::Begin, Step::FirstBlock, Step::MiddleBlock, Step::LastBlock, Step::End};

const char* StepName(Step step) {
    switch (step) {
    case Step::Begin:
        return "begin";
    case Step::FirstBlock:
        return "block 0";
    case Step::MiddleBlock:
        return "middle block";
    case Step::LastBlock:
        return "last block";
    case Step::End:
        return "end";
    }
    return "";
}

// The package of a road that sends every kind of section: system, module 1, program, archive, configuration.
const LoaderPackage& FullPackage() {
    static const LoaderPackage package = [] {
        // The built program folder's archiver packs the archive.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        LoaderPackage built;
        built.PlaceModules({2011});
        built.SetSection(PackageHeader::ModuleFirmwareA, LoaderPackage::Pattern(600, 21), 5);
        QRandomGenerator random(39);
        QByteArray project(1500, '\0');
        for (char& byte : project)
            byte = static_cast<char>(random.bounded(256));
        built.AddArchiveOf(project);
        return built;
    }();
    return package;
}

int SlotOf(int sectionType) {
    switch (sectionType) {
    case 1:
        return PackageHeader::SystemFirmwareA;
    case 11:
        return PackageHeader::ProgramImage;
    case 12:
        return PackageHeader::ConfigBlock;
    case 13:
        return PackageHeader::ProjectArchive;
    default:
        return PackageHeader::ModuleFirmwareA + sectionType - 21;
    }
}

FaultTarget TargetOf(Step step, int blocks) {
    switch (step) {
    case Step::Begin:
        return FaultTarget::command(0x10);
    case Step::FirstBlock:
        return FaultTarget::block(0x11, 0);
    case Step::MiddleBlock:
        return FaultTarget::block(0x11, blocks / 2);
    case Step::LastBlock:
        return FaultTarget::block(0x11, blocks - 1);
    case Step::End:
        return FaultTarget::command(0x12);
    }
    return {};
}

// A stopped PLC of update type 1 with one outdated module, whose system is older than the package's.
PlcState PlcNeedingEverything() {
    PlcState state = PlcState::stopped();
    state.deviceId = LoaderPackage::kDeviceId;
    state.systemVersion = 26;
    state.modules = {{2011, 3}};
    return state;
}

class SectionFaultTest : public ::testing::TestWithParam<std::tuple<Kind, int>> {};

} // namespace

TEST_P(SectionFaultTest, FaultShowsItsMessageAndNoSuccess) {
    const auto [kind, type] = GetParam();
    const int blockBytes = kind == Kind::Pty ? 232 : 56;
    const int size = FullPackage().Section(SlotOf(type)).size();
    const int blocks = (size + blockBytes - 1) / blockBytes;
    ASSERT_GE(blocks, 3) << "the section has no middle block";

    for (const Step step : kSteps) {
        for (const FaultCase& fault : kFaults) {
            SCOPED_TRACE(std::string(StepName(step)) + ", " + fault.name);
            LoaderBench bench(kind, PlcNeedingEverything());
            bench.UseShortTimeOuts();
            bench.Package() = FullPackage();
            bench.Sim().addFault(Fault{fault.kind, TargetOf(step, blocks).inSection(type), 1, fault.value});
            CautiousPrompts prompts;
            bench.RunDownload();

            const QString name = SectionName(type);
            const QStringList texts = prompts.Texts();
            ASSERT_FALSE(texts.isEmpty());
            const QString expected = step == Step::Begin ? name + QStringLiteral(",") + LoaderBench::Text(kEraseFailed)
                                                         : LoaderBench::Text(kWriteFailed, name);
            EXPECT_EQ(texts[0], expected);
            if (type == 11 || type == 12) {
                EXPECT_EQ(texts.value(1), LoaderBench::Text(kSectionNotWritten));
            }
            EXPECT_FALSE(bench.Panel().Statuses().contains(LoaderBench::Text(kWriteDone, name)));
            // The run question follows only a configuration the PLC confirmed.
            if (texts.contains(LoaderBench::Text(kDownloadDone))) {
                EXPECT_TRUE(type == 13 &&
                            bench.Panel().Statuses().contains(LoaderBench::Text(kWriteDone, SectionName(12))));
            }
            // At its end only a refusal keeps the PLC from storing the section; a reply lost after it stored it
            // cannot undo that.
            if (step != Step::End || fault.kind == FaultKind::Status) {
                EXPECT_EQ(bench.Sim().state().section(type), nullptr);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LinksAndSections, SectionFaultTest,
                         ::testing::Combine(::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                                            ::testing::Values(1, 21, 11, 13, 12)),
                         [](const auto& info) {
                             return std::string(KindName(std::get<0>(info.param))) + "_Section" +
                                    std::to_string(std::get<1>(info.param));
                         });
