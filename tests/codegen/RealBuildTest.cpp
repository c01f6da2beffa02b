// Whole builds with the real cross toolchains of the program folder and the real archiver.
#include "ladder/CLogicProg.h"
#include "project/PackageReader.h"
#include "tests/codegen/BuildProject.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// MAIN calling P0 and the user instruction, P0, an X0 rising-edge interrupt program and the user files of a new
// project.
void AddProgram(BuildProject& project) {
    // The instruction's id is spliced into the third MAIN rung as "#<id>(D0)".
    const CUserInst& ramp = project.AddUserInst(QStringLiteral("Ramp"));
    project.ClearUnits();
    project.AddUnit({"LD(X0) OUT(Y0)", "LD(X1) CALL(P0)", "LD(X2) #" + QString::number(ramp.GetId()) + "(D0)"});
    project.AddUnit({"LD(X3) SET(M0)"}, CLogicProg::Subroutine, "P0");
    project.AddUnit({"LD(X4) RST(M0)"}, CLogicProg::InterruptProgram, "I0");
}

PackageReader BuiltPackage(BuildProject& project) {
    PackageReader reader;
    // A failed read is only an EXPECT, so the reader is returned either way and the caller's
    // checks then see its sections.
    EXPECT_TRUE(reader.Read(project.BuildFile("Plant.szd")));
    return reader;
}

TEST(RealBuildTest, ArmGccGivesThePackage) {
    BuildProject project(3120, BuildProject::Toolchain::Real);
    AddProgram(project);
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_TRUE(project.document.IsBuildSucceeded()) << project.Lines().join('\n').toStdString();
    // After a package build, the package file is the only file left in the build folder.
    EXPECT_EQ(project.BuildFolderFiles(), QStringList{"Plant.szd"});
    const PackageReader package = BuiltPackage(project);
    EXPECT_GT(package.Section(PackageHeader::ProgramImage).size(), 0);
}

TEST(RealBuildTest, LinuxGccGivesAnArmSharedObject) {
    BuildProject project(3360, BuildProject::Toolchain::Real);
    AddProgram(project);
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_TRUE(project.document.IsBuildSucceeded()) << project.Lines().join('\n').toStdString();
    EXPECT_EQ(project.BuildFolderFiles(), QStringList{"Plant.szd"});
    const PackageReader package = BuiltPackage(project);
    const QByteArrayView image = package.Section(PackageHeader::ProgramImage);
    // At least 20 bytes are needed because the ELF header fields at offsets 16 and 18 are read
    // below.
    ASSERT_GT(image.size(), 20);
    EXPECT_TRUE(image.startsWith("\x7f"
                                 "ELF"));
    constexpr uint16_t kSharedObject = 3;
    constexpr uint16_t kArm = 40;
    // In the ELF header, e_type is at offset 16 and e_machine at offset 18, both little-endian
    // here. ET_DYN is 3 and EM_ARM is 40.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(image.data() + 16), kSharedObject);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(image.data() + 18), kArm);
}

} // namespace
