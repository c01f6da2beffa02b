// What the loader asks of a project, with an open project and without one, on the shipped catalog.
#include "comm/PackageLoaderPolicy.h"
#include "comm/ProjectLoaderPolicy.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/PackageHeader.h"

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

PackageHeader HeaderOfUpdateType(uint32_t updateType) {
    PackageHeader header;
    header.SetDeviceInfo({3140, 1024, updateType, 10});
    return header;
}

class LoaderPolicyTest : public ::testing::Test {
protected:
    const ProgramFolder::ScopedOverride m_builtProgram{TestPaths::BuiltProgram()};
};

} // namespace

TEST_F(LoaderPolicyTest, WithoutAProjectTheCatalogNamesAndThePackageDecides) {
    const PackageLoaderPolicy policy;
    EXPECT_EQ(policy.ModelName(3120), "QX3-16MR");
    EXPECT_TRUE(policy.ModelName(1303).isEmpty());
    EXPECT_EQ(policy.UpdateType(HeaderOfUpdateType(2)), 2);
    EXPECT_EQ(policy.UpdateType(HeaderOfUpdateType(0)), 0);
}

TEST_F(LoaderPolicyTest, TheOpenProjectsModelDecides) {
    CProjectManager project;
    ASSERT_TRUE(project.GetDeviceTypes().LoadDeviceTypes());
    const ProjectLoaderPolicy policy(project);
    EXPECT_EQ(policy.ModelName(3360), "QL5-40MT");
    EXPECT_TRUE(policy.ModelName(1303).isEmpty());
    // Without a model the package decides; with one, the model does whatever the package says.
    EXPECT_EQ(policy.UpdateType(HeaderOfUpdateType(2)), 2);
    project.SetCurrentModel(project.GetDeviceTypes().FindDeviceType(3360));
    EXPECT_EQ(policy.UpdateType(HeaderOfUpdateType(2)), 0);
}
