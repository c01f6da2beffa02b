// Subroutines named in operands, on a project with the program's own code layer: a subroutine unit is named by
// its label or by its name, in the build, in the operand display and in the cross-reference index.
#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLogicProg.h"
#include "project/CLadderNodeVerify.h"
#include "project/CVerifyCollection.h"
#include "project/OperandText.h"
#include "tests/codegen/BuildProject.h"
#include "tests/resources/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr int kCallNode = 19;

// MAIN calling the subroutine P0 "Pump" as the rung says; the interrupt program I0 is named "Tick".
class SubroutineOperandsTest : public testing::Test {
protected:
    void SetUp() override {
        project.ClearUnits();
        mainUnit = &project.AddUnit({"LD(X0) CALL(Pump)", "LD(X1) CALL(P0)"});
        project.AddUnit({"LD(X2) OUT(Y1)"}, CLogicProg::Subroutine, "P0").SetName(QStringLiteral("Pump"));
        project.AddUnit({"LD(X3) OUT(Y2)"}, CLogicProg::InterruptProgram, "I0").SetName(QStringLiteral("Tick"));
    }

    QByteArray Listing() {
        QFile file(project.BuildFile("Plant.lst"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The operand of a CALL as the ladder shows it in the display mode; empty when it is refused.
    QString Shown(const QString& typed, int mode) {
        project.document.GetSoftwareConfig().EditorOption().displayMode = mode;
        QString operand = typed;
        return project.document.GetVerifyCollection().LadderNodeVerify.VerifyOperand(kCallNode, 0, operand)
                   ? operand
                   : QString();
    }

    BuildProject project{kQx3_16MR};
    CLogicProg* mainUnit = nullptr;
};

} // namespace

TEST_F(SubroutineOperandsTest, ACallByNameOrLabelBuildsAsTheLabel) {
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    EXPECT_EQ(Listing(), QByteArray("LD   X0\r\nCALL   P0\r\nLD   X1\r\nCALL   P0\r\n"
                                    "LD   X2\r\nOUT   Y1\r\nLD   X3\r\nOUT   Y2\r\n"));
}

TEST_F(SubroutineOperandsTest, OperandsShowTheSubroutinesNameByDisplayMode) {
    const struct {
        const char* typed;
        const char* shown[3]; // display modes 0, 1, 2; empty: refused
    } cases[] = {
        {"Pump", {"Pump", "P0", "P0:Pump"}},
        {"P0", {"Pump", "P0", "P0:Pump"}},
        {"p0", {"Pump", "P0", "P0:Pump"}},
        // Interrupt programs and the main program are no subroutines.
        {"Tick", {"", "", ""}},
        {"MAIN", {"", "", ""}},
    };
    for (const auto& c : cases)
        for (int mode = 0; mode < 3; ++mode)
            EXPECT_EQ(Shown(QString::fromLatin1(c.typed), mode), QString::fromLatin1(c.shown[mode]))
                << c.typed << " mode " << mode;

    QString display;
    project.document.GetSoftwareConfig().EditorOption().displayMode = 0;
    FormatOperandDisplay(display, QStringLiteral("P0"), QString());
    EXPECT_EQ(display, QStringLiteral("Pump"));
}

TEST_F(SubroutineOperandsTest, ARenamedSubroutineIsNamedByItsNewNameAtOnce) {
    project.Code().GetProgramUnits().FindUnit(QStringLiteral("P0"), CLogicProg::Subroutine)->SetName(QStringLiteral("Fill"));
    EXPECT_EQ(Shown(QStringLiteral("Fill"), 2), QStringLiteral("P0:Fill"));
    EXPECT_EQ(Shown(QStringLiteral("Pump"), 2), QString());
    // The rung still names the old one: its unit fails.
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    EXPECT_FALSE(QFile::exists(project.BuildFile("Plant.lst")));
}

TEST_F(SubroutineOperandsTest, TheCrossReferenceCountsBothCallsOfTheSubroutine) {
    project.document.RebuildCrossReference();
    const CAddrIndexTable* subroutines = project.Code().GetCrossReference().FindTable(QStringLiteral("P"));
    ASSERT_NE(subroutines, nullptr);
    const CAddrIndexNode* pump = subroutines->FindNode(0);
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->GetLocationCount(), 2u);
    for (const CLocateInfoNode& place : pump->GetLocations())
        EXPECT_EQ(place.Unit, mainUnit);
}
