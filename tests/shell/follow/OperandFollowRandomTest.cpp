// Random projects and random changes of their symbols and program units, driven through what the windows call, with
// an oracle written from the resolution rules (FollowScenario). CI runs a fixed set of seeds in seconds; longer runs
// set TESSARO_FOLLOW_SEEDS (how many) and TESSARO_FOLLOW_FIRST_SEED (from which), and tests/fuzz/operand_follow.cpp
// lets libFuzzer choose the changes.
#include "tests/shell/ProgramFolderFixture.h"
#include "tests/shell/follow/FollowScenario.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kChangesPerProject = 12;

uint64_t EnvironmentNumber(const char* name, uint64_t otherwise) {
    bool ok = false;
    const uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : otherwise;
}

class OperandFollowRandomTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        if (HasFatalFailure())
            return;
        scenario = std::make_unique<FollowScenario>(resources, registry.get(), work.path());
    }
    void TearDown() override {
        scenario.reset();
        ProgramFolderFixture::TearDown();
    }

    QTemporaryDir work;
    std::unique_ptr<FollowScenario> scenario;
};

TEST_F(OperandFollowRandomTest, EveryOperandNamesWhatItNamedAfterEveryChange) {
    const uint64_t first = EnvironmentNumber("TESSARO_FOLLOW_FIRST_SEED", 1);
    const uint64_t count = EnvironmentNumber("TESSARO_FOLLOW_SEEDS", 60);
    int failing = 0;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        SeededChoices choices(seed);
        const QStringList failures = scenario->Run(choices, kChangesPerProject);
        if (!failures.isEmpty()) {
            ++failing;
            ADD_FAILURE() << "seed " << seed << ": " << failures.join(u'\n').toStdString();
        }
    }
    RecordProperty("failing_seeds", failing);
}

} // namespace
