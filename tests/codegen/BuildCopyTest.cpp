// The copy a build reads: the build's start takes a snapshot of the open project on the GUI thread, and the compile
// thread reads it into a document of its own. The copy holds the project as the save writes it.
#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "project/CSymbolTable.h"
#include "project/SymbolTableModel.h"
#include "tests/codegen/BuildProject.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <tuple>

namespace {

constexpr int kQx3_16MR = 3120;

auto Fields(const ProjectSettingValues::ArchiveDate& date) {
    return std::tie(date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BuildCopyTest, TheCopyHoldsWhatTheSaveWritesOfTheProject) {
    BuildProject project(kQx3_16MR);
    project.AddUnit({"LD(START) OUT(Y1)", "[LD(X1) | LDI(M2)] SET(M3)"}, CLogicProg::Subroutine, "P1");
    project.AddUserInst(QStringLiteral("Ramp"), 2);
    project.AddCodeFile(QStringLiteral("Motor.C"), CCodeProg::SourceFile, "int motor;\n");
    CSymbolTable* table = project.document.GetSymbolTables().AddUserSymbolTable();
    SymbolTableModel symbols(project.document, *table);
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::AddressColumn, QStringLiteral("X0")));
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::SymbolColumn, QStringLiteral("START")));
    project.document.GetSetting().Description = QStringLiteral("泵站");
    ASSERT_TRUE(project.document.WriteProjectFile(project.document.GetPath()));
    const QByteArray saved = ReadAll(project.document.GetPath());

    const std::optional<ProjectSnapshot> snapshot = project.document.TakeSnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->bytes, saved);
    BuildCopy copy;
    ASSERT_TRUE(copy.Read(*snapshot));

    CProjectManager& read = copy.Document();
    const std::optional<ProjectSnapshot> again = read.TakeSnapshot();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bytes, saved);
    EXPECT_EQ(read.GetName(), project.document.GetName());
    EXPECT_EQ(read.GetPath(), project.document.GetPath());
    EXPECT_EQ(read.GetSetting().Md5, project.document.GetSetting().Md5);
    EXPECT_EQ(Fields(read.GetSetting().Date), Fields(project.document.GetSetting().Date));
    const CLogicProg* unit = copy.Code().GetProgramUnits().GetUnits().GetTail();
    ASSERT_EQ(unit->GetAddressLabel(), QStringLiteral("P1"));
    EXPECT_EQ(unit->GetNetworks().GetTail()->GetNumber(), 2);
}

} // namespace
