// The compile thread and the GUI thread at once: a build reads its copy of a large project from the snapshot taken as
// it started, emits it and frees it, while the open project is edited, as the editors edit it. Also built under
// AddressSanitizer, where a read of anything the edits free stops the test.
#include "codegen/ProjectBuild.h"
#include "ladder/CLogicProg.h"
#include "platform/GuiThread.h"
#include "project/CSymbolTable.h"
#include "project/SymbolTableModel.h"
#include "tests/codegen/BuildProject.h"
#include "tests/ladder/UnitEdits.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr int kNetworks = 2000;
constexpr int kRounds = 200;
constexpr std::size_t kRetentiveRanges = 221;

// Network i of the project: series, parallel and set rungs over the model's eight inputs and outputs, and a
// contact named by a symbol.
QString RungText(int i) {
    switch (i % 4) {
    case 0:
        return QStringLiteral("LD(START) OUT(Y%1)").arg(i % 8);
    case 1:
        return QStringLiteral("LD(X%1) LDI(M%2) OUT(Y%3)").arg(i % 8).arg(i % 500).arg((i + 1) % 8);
    case 2:
        return QStringLiteral("[LD(X%1) | LD(M%2)] SET(M%3)").arg(i % 8).arg(i % 300).arg(500 + i % 400);
    default:
        return QStringLiteral("LD(M%1) [OUT(Y%2) | RST(M%3)]").arg(i % 700).arg(i % 8).arg(i % 900);
    }
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BuildCopyRaceTest, TheOpenProjectIsEditedWhileTheCompileThreadEmitsItsCopy) {
    BuildProject project(kQx3_16MR);
    project.ClearUnits();
    QStringList rungs;
    for (int i = 0; i < kNetworks; ++i)
        rungs << RungText(i);
    CLogicProg& unit = project.AddUnit(rungs);
    CSymbolTable* table = project.document.GetSymbolTables().AddUserSymbolTable();
    SymbolTableModel symbols(project.document, *table);
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::AddressColumn, QStringLiteral("X0")));
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::SymbolColumn, QStringLiteral("START")));
    const QString listing = project.BuildFile(QStringLiteral("Plant.lst"));
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    const QByteArray atTheStart = ReadAll(listing);
    ASSERT_TRUE(atTheStart.startsWith("LD   X0\r\n"));

    ASSERT_TRUE(project.document.StartCompile(CBuildOption::IlListing));
    SystemConfigBlock& block = project.document.GetSystemConfig().Block();
    // The edits go on until the compile thread, its copy read, emitted and freed, waits for the GUI thread to take
    // over what the build changed.
    int round = 0;
    for (; round < kRounds || GuiThread::Detail::PendingSends() == 0; ++round) {
        ASSERT_TRUE(UnitEdits::DeleteOne(unit, (round * 37) % kNetworks));
        ASSERT_TRUE(unit.Undo());
        ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::SymbolColumn, QStringLiteral("Pump%1").arg(round)));
        symbols.InsertEmptyRows(1, 1);
        symbols.DeleteRows({1});
        block.SetU8(kRetentiveRanges, uint8_t(round));
    }
    project.Code().GetBuild().Wait();

    EXPECT_EQ(ReadAll(listing), atTheStart);
    EXPECT_EQ(unit.GetNetworkCount(), kNetworks);
    EXPECT_EQ(table->GetNodes().GetAt(0)->Symbol(), QStringLiteral("Pump%1").arg(round - 1));
}

} // namespace
