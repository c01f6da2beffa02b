// Ladder programs through IL emission, the C generator and the unit writer, compiled and run scan by scan on the
// host harness.
#include "codegen/GeneratorState.h"
#include "codegen/PouWriter.h"
#include "tests/codegen/HostProgram.h"
#include "tests/ladder/EmissionProject.h"
#include "tests/support/PlcHost.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plchost;

namespace {

BitRef X(int n) {
    return BitOf(PLC_AREA_X, n);
}
BitRef Y(int n) {
    return BitOf(PLC_AREA_Y, n);
}

class LadderHostRun : public testing::Test {
protected:
    // The C file of the units, the first the main program, built and run with the script.
    Outcome Run(const std::vector<CLogicProg*>& units, const Script& script) {
        QStringList subroutines;
        for (const CLogicProg* unit : units) {
            if (unit->GetType() == CLogicProg::Subroutine)
                subroutines.append(unit->GetAddressLabel());
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        file.write(HostProgram::Head(state, subroutines).toLatin1());
        for (CLogicProg* unit : units) {
            state.ResetGeneratorState();
            EXPECT_TRUE(GeneratePouCode(project.emission, state, *unit, file))
                << project.output.Lines().join(u'\n').toStdString();
        }
        return HostProgram::BuildAndRun(file.data().toStdString(), dir.path().toStdString(), script);
    }

    EmissionProject project;
    GeneratorState state{GetProjectManager()->GetConfigCollection()};
    QTemporaryDir dir;
};

// Every combination of X0-X3 through parallel paths, blocks in series, output branches and negations.
TEST_F(LadderHostRun, RungsFollowTheirTruthTables) {
    const auto main = EmissionProject::MakeUnit({
        "[LD(X0) LD(X1) | LD(X2) LD(X3)] OUT(Y0)",
        "[LD(X0) | LD(X1)] [LD(X2) | LD(X3)] OUT(Y1)",
        "LD(X0) [LD(X1) OUT(Y2) | LDI(X2) OUT(Y3) | LD(X3) OUT(Y4)]",
        "LDI(X0) [LDI(X1) | LD(X2) LD(X3)] INV OUT(Y5)",
    });
    const Outcome run = Run({main.get()}, HostProgram::EveryInputCombination());
    ASSERT_EQ(run.dumps.size(), 16u);
    for (int inputs = 0; inputs < 16; ++inputs) {
        SCOPED_TRACE(inputs);
        const bool x0 = inputs & 1, x1 = inputs & 2, x2 = inputs & 4, x3 = inputs & 8;
        const Memory& memory = run.dumps[size_t(inputs)];
        EXPECT_EQ(memory.Bit(Y(0)), (x0 && x1) || (x2 && x3));
        EXPECT_EQ(memory.Bit(Y(1)), (x0 || x1) && (x2 || x3));
        EXPECT_EQ(memory.Bit(Y(2)), x0 && x1);
        EXPECT_EQ(memory.Bit(Y(3)), x0 && !x2);
        EXPECT_EQ(memory.Bit(Y(4)), x0 && x3);
        EXPECT_EQ(memory.Bit(Y(5)), !(!x0 && (!x1 || (x2 && x3))));
    }
}

// Step S20 hands over to S21 when X0 closes; the main program calls subroutine P0 while X2 is on.
TEST_F(LadderHostRun, StepLadderAndSubroutine) {
    const auto main = EmissionProject::MakeUnit({
        "STL(S20) [OUT(Y0) | LD(X0) SET(S21)]",
        "STL(S21) [OUT(Y1) | RET]",
        "LD(X2) CALL(P0)",
    });
    const auto subroutine = EmissionProject::MakeUnit({"LD(X3) OUT(Y2)"}, CLogicProg::Subroutine, "P0");
    const BitRef s20 = BitOf(PLC_AREA_S, 20), s21 = BitOf(PLC_AREA_S, 21);
    const Outcome run =
        Run({main.get(), subroutine.get()},
            Script().Init().Set(s20, true).Set(X(3), true).Scan().Dump().Set(X(0), true).Set(X(2), true).Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(run.dumps[0].Bit(Y(0)));
    EXPECT_FALSE(run.dumps[0].Bit(Y(1)));
    EXPECT_FALSE(run.dumps[0].Bit(Y(2)));
    EXPECT_FALSE(run.dumps[1].Bit(s20));
    EXPECT_TRUE(run.dumps[1].Bit(s21));
    EXPECT_FALSE(run.dumps[1].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(1)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(2)));
}

} // namespace
