/*
 * Builds random well-formed IL programs from a fixed seed and turns them into generated C through
 * HostProgram::Text. It builds that C for the host, runs a few scans, and then compiles it again
 * with the Cortex-M3 cross compiler. RandomIl keeps one random engine plus counters for MC levels,
 * step numbers and labels, so every section of one program draws from shared state. Its output
 * therefore depends on the order of draws as well as the seed. The parameterised fixture gives
 * each seed its own temporary folder for the source and object files.
 */
#include "tests/codegen/CodeGenFixture.h"
#include "tests/codegen/HostProgram.h"
#include "tests/support/PlcHost.h"
#include "tests/support/ToolRun.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include "tests/support/TestPaths.h"

namespace {

// Well-formed IL units from a small grammar: rungs of contacts, blocks and compares with their outputs, and
// around them MC levels, step blocks, FOR loops, jumps and calls. The same seed gives the same program.
class RandomIl {
public:
    explicit RandomIl(uint32_t seed) : m_random(seed) {}

    // Main gets 40 sections before P0 gets its 4 plain rungs, so main takes the engine's earlier
    // draws; P0 exists so the CALL sections have a target.
    std::vector<HostProgram::Unit> Program() {
        QStringList main;
        for (int i = 0; i < 40; ++i)
            Section(main);
        QStringList subroutine;
        for (int i = 0; i < 4; ++i)
            subroutine << Rung();
        return {{QStringLiteral("USER_MAIN"), main}, {QStringLiteral("P0"), subroutine}};
    }

private:
    // Returns a value in [0, count) from the engine's output modulo count, so count must be
    // positive.
    int Pick(int count) { return int(m_random() % uint32_t(count)); }
    QString N(int count) { return QString::number(Pick(count)); }

    QString Bit() {
        const char* const areas[] = {"X", "Y", "M", "S", "T", "C", "SM"};
        // Areas 0 and 1 are X and Y, which are printed in base 8: Pick(64) = 63 gives "X77" but
        // "M63".
        const int area = Pick(7);
        // X and Y are numbered in octal.
        return QLatin1String(areas[area]) + QString::number(Pick(64), area < 2 ? 8 : 10);
    }
    QString Word() {
        const char* const words[] = {"D", "D", "T", "SD", "V", "Z"};
        const QString word = QLatin1String(words[Pick(6)]) + N(8);
        // Pick(5) is always drawn; when it is 0 and the word came from a "D" entry (not "SD"), a Z
        // index is appended, as in "D3Z5".
        return Pick(5) == 0 && word.startsWith(QLatin1Char('D')) ? word + QLatin1String("Z") + N(8) : word;
    }
    QString Value() {
        switch (Pick(4)) {
        case 0:
            // K constants fall in -1000..999, and H constants in 0..7FFE, printed in upper case.
            return QLatin1String("K") + QString::number(Pick(2000) - 1000);
        case 1:
            return QLatin1String("H") + QString::number(Pick(0x7FFF), 16).toUpper();
        case 2:
            return QLatin1String("K4M") + N(100);
        default:
            return Word();
        }
    }
    QString Compare(const char* form) {
        const char* const relations[] = {"=", "<>", ">=", "<=", ">", "<"};
        const char* const groups[] = {"", "D", "R"};
        // Group 2 ("R") takes a float operand such as "F37.5", while the others take a K constant.
        // Form "LD", group "D" and relation ">=" give "LDD>= D3 K42".
        const int group = Pick(3);
        const QString operand = group == 2 ? QLatin1String("F") + QString::number(Pick(100)) + QLatin1String(".5")
                                           : QLatin1String("K") + N(100);
        return QString::fromLatin1(form) + QLatin1String(groups[group]) + QLatin1String(relations[Pick(6)]) +
               QLatin1String(" D") + N(10) + QLatin1Char(' ') + operand;
    }

    // A block that leaves one value on the logic stack.
    void Block(QStringList& lines, int depth) {
        const char* const loads[] = {"LD", "LDI", "LDP", "LDF"};
        if (Pick(5) == 0)
            lines << Compare("LD");
        else
            lines << QLatin1String(loads[Pick(4)]) + QLatin1Char(' ') + Bit();
        for (int i = Pick(3); i > 0; --i) {
            const char* const series[] = {"AND", "ANI", "ANDP", "ANDF", "OR", "ORI", "ORP", "ORF"};
            if (Pick(6) == 0)
                lines << Compare(Pick(2) ? "AND" : "OR");
            else
                lines << QLatin1String(series[Pick(8)]) + QLatin1Char(' ') + Bit();
        }
        // The nested block leaves a second value, and ANB or ORB joins it with the first, so the
        // block still leaves one. Below depth 2, a rung started at 0 nests at most three blocks
        // deep.
        if (depth < 2 && Pick(3) == 0) {
            Block(lines, depth + 1);
            lines << QLatin1String(Pick(2) ? "ANB" : "ORB");
        }
    }

    QString Output() {
        switch (Pick(14)) {
        case 0:
            // SET never targets an input: any X area is turned into Y.
            return QLatin1String("SET ") + Bit().replace(QLatin1Char('X'), QLatin1Char('Y'));
        case 1:
            return QLatin1String("RST ") + Word();
        case 2:
            return QLatin1String("PLS Y") + N(8);
        case 3:
            return QLatin1String("PLF M") + N(8);
        case 4:
            return QLatin1String("MOV ") + Value() + QLatin1String(" D") + N(50);
        case 5:
            return QLatin1String("MOVP ") + Value() + QLatin1String(" D") + N(50);
        case 6:
            return QLatin1String("ADD D") + N(9) + QLatin1Char(' ') + Value() + QLatin1String(" D") + N(9);
        case 7:
            return QLatin1String("DMOV K") + QString::number(Pick(1000000)) + QLatin1String(" D") + N(20);
        case 8:
            return QLatin1String("EADD D0 F") + N(9) + QLatin1String(".25 D4");
        case 9:
            return QLatin1String("TMR T") + N(256) + QLatin1String(" K") + N(50);
        case 10:
            return QLatin1String("CNT C") + N(256) + QLatin1String(" K") + N(30000);
        case 11:
            return QLatin1String(Pick(2) ? "WDT" : "WDTP");
        case 12:
            return QLatin1String("ZRST M0 M") + N(20);
        default:
            return QLatin1String("OUT Y") + N(8);
        }
    }

    QString Rung() {
        QStringList lines;
        Block(lines, 0);
        if (Pick(5) == 0)
            lines << QStringLiteral("INV");
        // MPS, MRD and MPP push, read and pop once each, so the three outputs run under different
        // conditions and the stack is balanced at the rung's end.
        if (Pick(3) == 0) {
            lines << QStringLiteral("MPS") << QLatin1String("AND ") + Bit() << Output() << QStringLiteral("MRD")
                  << Output() << QStringLiteral("MPP") << QLatin1String("ANI ") + Bit() << Output();
        } else {
            for (int i = Pick(2) + 1; i > 0; --i)
                lines << Output();
        }
        return lines.join(QLatin1Char('\n'));
    }

    // The condition starts at depth 1, so it nests at most one further block.
    QString ControlRung(const QString& instruction) {
        QStringList lines;
        Block(lines, 1);
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + instruction;
    }

    void Section(QStringList& networks) {
        switch (Pick(8)) {
        case 0:
            // Each MC is closed by the MCR with the same N in the same section, so no level stays
            // open; levels cycle through 0..7.
            networks << ControlRung(QLatin1String("MC N") + QString::number(m_level) + QLatin1String(" M") + N(100));
            networks << Rung() << Rung();
            networks << QLatin1String("MCR N") + QString::number(m_level);
            m_level = (m_level + 1) % 8;
            break;
        case 1: {
            const int steps = Pick(2) + 1;
            for (int i = 0; i < steps; ++i) {
                // Step numbers start at 20 and grow with each step, wrapping modulo 900; the
                // section ends with RET to close the step block.
                networks << QLatin1String("STL S") + QString::number(m_step++ % 900) + QLatin1Char('\n') + Rung();
                networks << Rung();
            }
            networks << QStringLiteral("RET");
            break;
        }
        case 2:
            // The loop count is K0..K3, with one rung as the body.
            networks << QLatin1String("FOR K") + QString::number(Pick(4)) << Rung() << QStringLiteral("NEXT");
            break;
        case 3:
            // Each jump skips forward over one rung to its label; label numbers cycle through
            // 0..62.
            networks << ControlRung(QLatin1String(Pick(2) ? "CJ L" : "CJP L") + QString::number(m_label)) << Rung()
                     << QLatin1String("LBL L") + QString::number(m_label);
            m_label = (m_label + 1) % 63;
            break;
        case 4:
            networks << ControlRung(QLatin1String(Pick(2) ? "CALL P0" : "CALLP P0"));
            break;
        case 5:
            networks << QLatin1String(Pick(2) ? "EI" : "DI") << QStringLiteral("LD SM0\nNOP");
            break;
        default:
            networks << Rung();
        }
    }

    std::mt19937 m_random;
    int m_level = 0;
    int m_step = 20;
    int m_label = 0;
};

// Each test instance gets its own QTemporaryDir to hold random.c and random.o.
class RandomIlCompile : public CodeGenTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    QTemporaryDir dir;
};

// Generated C of random well-formed IL compiles for the host and for Cortex-M3, calling only declared functions,
// and runs its scans on the host.
TEST_P(RandomIlCompile, CompilesWithBothCompilers) {
    QString error;
    // The C text is used only when Text leaves error empty.
    const std::string text = HostProgram::Text(*state, RandomIl(GetParam()).Program(), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::string folder = dir.path().toStdString();
    const std::string source = folder + "/random.c";
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream(source, std::ios::binary) << text;

    const plchost::Program host({source}, folder);
    ASSERT_TRUE(host.Built()) << host.Log();
    // A log without "implicit" means the generated C calls only declared functions.
    EXPECT_EQ(host.Log().find("implicit"), std::string::npos) << host.Log();
    const plchost::Outcome run = host.Execute(plchost::Script().Init().Scan(3, 10).Dump());
    EXPECT_TRUE(run.ok) << run.error;

    const std::string runtime = TestPaths::BuiltProgram(u"/QX3-16MR/ucommon").toStdString();
    // "-c" compiles without linking. Making implicit declarations an error applies the host check
    // to the ARM compiler, with the runtime folder supplying the headers.
    const ToolRun arm = RunTool(TestPaths::BuiltProgram(u"/winarm/bin/arm-none-eabi-gcc").toStdString(),
                                {"-mcpu=cortex-m3", "-mthumb", "-O", "-c", "-Werror=implicit-function-declaration",
                                 "-I", runtime, source, "-o", folder + "/random.o"},
                                folder);
    EXPECT_TRUE(arm.Succeeded()) << arm.output;
}

// Three fixed seeds give three repeatable programs.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomIlCompile, ::testing::Values(1u, 23u, 4711u));

} // namespace
