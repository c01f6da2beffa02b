#include "project/CConfigCollection.h"
#include "project/CVerifyCollection.h"
#include "tests/project/SymbolTableFixture.h"
#include "tests/support/TestPaths.h"

namespace {

struct VerifyCase {
    int32_t nodeType;
    int param;
    const char* typed;
    bool accepted;
    const char* shown[3]; // by display mode 0, 1, 2
};

void PrintTo(const VerifyCase& c, std::ostream* os) {
    *os << c.nodeType << '/' << c.param << " \"" << c.typed << '"';
}

// Node types 1 LD (X, M), 30 MOV (D, M groups, K 0-32767, index registers on its first operand), 31 (K -10 to
// 10), 40 CALL (P); symbols D100 Speed, D5 Five, D6 "D5", D200 Flag.
class VerifyOperandTest : public ::testing::TestWithParam<VerifyCase> {
protected:
    VerifyOperandTest() {
        CDeviceType model;
        model.Path = QStringLiteral("model");
        EXPECT_TRUE(m_catalogs.LoadSystemConfig(model));
        auto table = std::make_unique<CSymbolTable>();
        for (const auto& [addr, symbol] : {std::pair{"D100", "Speed"}, {"D5", "Five"}, {"D6", "D5"}, {"D200", "Flag"}})
            table->AddNode(std::make_unique<CSymbolNode>(addr, symbol, QString()));
        m_symbols.AddTable(std::move(table));
        m_context = {&m_catalogs, &m_symbols, nullptr, 0};
    }

    bool Verify(int mode, int32_t nodeType, int param, QString& operand) {
        m_context.displayMode = mode;
        return m_verify.LadderNodeVerify.VerifyOperand(m_context, nodeType, param, operand);
    }

    ProgramFolder::ScopedOverride m_folder{TestPaths::Source(u"/tests/project/fixtures/verify")};
    CConfigCollection m_catalogs;
    CSymbolTableCollection m_symbols;
    OperandContext m_context;
    CVerifyCollection m_verify;
};

} // namespace

TEST_P(VerifyOperandTest, AcceptsAndShowsByDisplayMode) {
    const VerifyCase& c = GetParam();
    for (int mode = 0; mode < 3; ++mode) {
        QString operand = QString::fromUtf8(c.typed);
        EXPECT_EQ(Verify(mode, c.nodeType, c.param, operand), c.accepted) << "mode " << mode;
        EXPECT_EQ(operand.toStdString(), c.shown[mode]) << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operands, VerifyOperandTest,
    ::testing::Values(
        // Symbols: typed as address, as name or in both forms; the symbol half is only a sign.
        VerifyCase{30, 0, "d100", true, {"Speed", "D100", "D100:Speed"}},
        VerifyCase{30, 0, "Speed", true, {"Speed", "D100", "D100:Speed"}},
        VerifyCase{30, 0, "D100:Speed", true, {"Speed", "D100", "D100:Speed"}},
        VerifyCase{30, 0, "D100:Renamed", true, {"Speed", "D100", "D100:Speed"}},
        VerifyCase{30, 0, "D5", true, {"Five", "D5", "D5:Five"}}, // the address wins over the name "D5"
        VerifyCase{1, 0, "M0:Anything", true, {"M0", "M0", "M0"}},
        VerifyCase{1, 0, "Flag", false, {"Flag", "Flag", "Flag"}}, // D200 is no contact operand
        VerifyCase{1, 0, "D100", false, {"D100", "D100", "D100"}}, VerifyCase{1, 0, "x17", true, {"X17", "X17", "X17"}},
        VerifyCase{1, 0, "X18", false, {"X18", "X18", "X18"}}, // octal
        // A subroutine label; names of subroutines are tested on the code layer's units.
        VerifyCase{40, 0, "p0", true, {"P0", "P0", "P0"}},
        // Constants within the first numeric type, with the index rules.
        VerifyCase{30, 0, "K10", true, {"K10", "K10", "K10"}},
        VerifyCase{30, 0, "32767", true, {"K32767", "K32767", "K32767"}},
        VerifyCase{30, 0, "K32768", false, {"K32768", "K32768", "K32768"}},
        VerifyCase{30, 0, "K40000", false, {"K40000", "K40000", "K40000"}},
        VerifyCase{30, 0, "K-1", false, {"K-1", "K-1", "K-1"}},
        VerifyCase{30, 0, "h7fff", true, {"H7FFF", "H7FFF", "H7FFF"}},
        VerifyCase{30, 0, "K5E1", true, {"K5E1", "K5E1", "K5E1"}},
        VerifyCase{30, 1, "K10", false, {"K10", "K10", "K10"}},                        // no numeric type
        VerifyCase{31, 0, "HFFFFFFFF", true, {"HFFFFFFFF", "HFFFFFFFF", "HFFFFFFFF"}}, // -1
        VerifyCase{31, 0, "H7FFFFFFF", false, {"H7FFFFFFF", "H7FFFFFFF", "H7FFFFFFF"}},
        VerifyCase{31, 0, "K5E1", false, {"K5E1", "K5E1", "K5E1"}}, // no IndirectAccess
        VerifyCase{31, 0, "F-9.5", true, {"F-9.50", "F-9.50", "F-9.50"}},
        VerifyCase{31, 0, "F10.01", false, {"F10.01", "F10.01", "F10.01"}},
        // Addresses with index registers.
        VerifyCase{30, 0, "d100z2", true, {"D100Z2", "D100Z2", "D100Z2"}},
        VerifyCase{30, 1, "D100Z2", false, {"D100Z2", "D100Z2", "D100Z2"}},
        // Bit groups: WORD allows K1-K4; an indexed group does not ask for IndirectAccess.
        VerifyCase{30, 1, "K4M0", true, {"K4M0", "K4M0", "K4M0"}},
        VerifyCase{30, 1, "K5M0", false, {"K5M0", "K5M0", "K5M0"}},
        VerifyCase{30, 1, "k2m10v1", true, {"K2M10V1", "K2M10V1", "K2M10V1"}},
        VerifyCase{31, 0, "K2M0", false, {"K2M0", "K2M0", "K2M0"}}, // M is no group type there
        // Unknown elements, operands past the last box and empty operands.
        VerifyCase{99, 0, "D1", false, {"D1", "D1", "D1"}}, VerifyCase{30, 2, "D1", false, {"D1", "D1", "D1"}},
        VerifyCase{30, 0, "Nothing", false, {"Nothing", "Nothing", "Nothing"}},
        VerifyCase{30, 0, "", false, {"????", "????", "????"}}));

TEST_F(SymbolTableFixture, VerifyingWithoutCatalogsRefuses) {
    const OperandContext context{nullptr, &m_symbols, nullptr, 0};
    QString operand = QStringLiteral("D1");
    EXPECT_FALSE(CLadderNodeVerify().VerifyOperand(context, 1, 0, operand));
    EXPECT_EQ(operand, QStringLiteral("D1"));
}
