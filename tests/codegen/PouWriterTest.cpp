// The unit writers of a build: the IL of ladder networks read back by the IL front end, the C function of a
// unit byte for byte, the listing, and what a failure leaves behind.
#include "codegen/PouWriter.h"
#include "codegen/CLogicProgGenerator.h"
#include "codegen/GeneratorState.h"
#include "codegen/IlParseTree.h"
#include "project/CConfigCollection.h"
#include "tests/ladder/EmissionProject.h"
#include "tests/ladder/IlEmissionCases.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FillingDevice.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <stop_token>

namespace {

class PouWriterTest : public testing::Test {
protected:
    struct Written {
        bool ok = false;
        QString text;
    };

    // The unit's C function, as GeneratePouCode writes it.
    Written Code(CLogicProg& unit) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        Written written;
        written.ok = GeneratePouCode(project.emission, state, unit, file);
        written.text = QString::fromLatin1(file.data());
        return written;
    }

    Written Listing(CLogicProg& unit) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        Written written;
        written.ok = WritePouListing(project.emission, unit, file);
        written.text = QString::fromLatin1(file.data());
        return written;
    }

    const CConfigCollection& Catalogs() const { return GetProjectManager()->GetConfigCollection(); }

    EmissionProject project;
    GeneratorState state{Catalogs()};
};

TEST_F(PouWriterTest, IlOfEveryRungParsesBackToItsCodesAndOperands) {
    for (const IlEmissionCase& row : IlEmissionCases()) {
        SCOPED_TRACE(row.name);
        const auto unit = EmissionProject::MakeUnit({QString::fromUtf8(row.rung)});
        const QString il = project.Emit(*unit).il;
        const QStringList lines = il.split(u'\n');
        IlParseTree tree(QString(il).replace(u'\n', QLatin1String("\r\n")), Catalogs().InstTypeTable);
        const IlStatement* statement = tree.Parse();
        for (size_t i = 0; i < row.codes.size(); ++i, statement = statement->Next) {
            ASSERT_NE(statement, nullptr);
            EXPECT_EQ(statement->Kind, IlStatement::Instruction);
            EXPECT_EQ(statement->Code, row.codes[i]);
            QStringList operands;
            for (const IlStatement* operand = statement->FirstChild; operand; operand = operand->Next)
                operands.append(operand->Text);
            EXPECT_EQ(operands, lines[qsizetype(i)].split(u' ', Qt::SkipEmptyParts).mid(1));
        }
        EXPECT_EQ(statement, nullptr);
    }
}

// What the IL import makes of a text is written back as the same text.
TEST_F(PouWriterTest, ImportedIlIsWrittenBackAsItWas) {
    const QString il = QStringLiteral("STL   S0\nLD   X0\nOUT   Y0\nLD   X1\nSET   S1\nRET\n"
                                      "LD   X0\nMPS\nAND   X1\nOUT   Y0\nMRD\nLDI   X2\nOR   M0\nANB\nOUT   Y1\n"
                                      "MPP\nAND<>   D0  K1\nMOV   K2  D1\n"
                                      "LD   X3\nLD   X4\nANI   X5\nORB\nCJ   L1\n"
                                      "LBL   L1");
    CObjectList<CLogicProg> units;
    CLogicProgGenerator importer(QString(il).replace(u'\n', QLatin1String("\r\n")), Catalogs().InstTypeTable);
    ASSERT_TRUE(importer.GeneratePrograms(units));
    ASSERT_EQ(units.GetCount(), 1);
    EXPECT_EQ(project.Emit(*units.GetHead()).il, il);
}

TEST_F(PouWriterTest, MainProgramFunctionWithJump) {
    const auto unit = EmissionProject::MakeUnit({"LD(X0) [OUT(Y0) | CJ(L1)]", "LBL(L1)"});
    const Written code = Code(*unit);
    EXPECT_TRUE(code.ok);
    EXPECT_EQ(code.text,
              QStringLiteral("void USER_MAIN( )\r\n"
                             "{\r\n"
                             "volatile u32 stack=0;\r\n"
                             "volatile u32 branch=0;\r\n"
                             "volatile s8 bit0=0,bit1=0;\r\n"
                             "volatile s16 w0=0,w1=0;\r\n"
                             "volatile s32 d0=0,d1=0;\r\n"
                             "FAddr fa[32]={0};\r\n"
                             "stack<<=1;stack|=PLC_BIT(0x0000+0,0);\r\n"
                             "PLC_BIT(0x0100+0,0)=stack&0x1;\r\n"
                             "fa[0].addr=0x60000000+(0x6C00+1*2);\r\n"
                             "if(stack&0x1){branch=f_read_ushort(&fa[0]);goto lbl_branch;}\r\n"
                             "LABLE1:INST_NOP();\r\n"
                             "return;\r\n"
                             "lbl_branch:switch(branch){ case 1:goto LABLE1; break; case 63:break ;default:break;}\r\n"
                             "}\r\n"));
}

TEST_F(PouWriterTest, SubroutinesAndInterruptProgramsAreNamedByTheirLabel) {
    const struct {
        int type;
        const char* label;
        const char* head;
    } cases[] = {
        {CLogicProg::Subroutine, "P3", "void P3( )\r\n{\r\n"},
        {CLogicProg::InterruptProgram, "I0", "void I0( )\r\n{\r\n"},
        {7, "X", "{\r\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        const auto unit = EmissionProject::MakeUnit({"LD(X0) OUT(Y0)"}, row.type, QString::fromLatin1(row.label));
        state.ResetGeneratorState();
        const Written code = Code(*unit);
        EXPECT_TRUE(code.ok);
        EXPECT_TRUE(code.text.startsWith(QString::fromLatin1(row.head) + QLatin1String("volatile u32 stack=0;\r\n")))
            << code.text.toStdString();
        EXPECT_TRUE(code.text.endsWith(QLatin1String(" case 63:break ;default:break;}\r\n}\r\n")));
    }
}

// Emission checks operands on copies: a text that the check would rewrite stays as typed.
TEST_F(PouWriterTest, WritingLeavesTheUnitAsItWas) {
    const auto unit = EmissionProject::MakeUnit({"LD(x0) OUT(y1)", "LD(Start) SET(m2)"});
    const QByteArray before = ArchiveBytes::Stored(*unit);
    const Written code = Code(*unit);
    EXPECT_TRUE(code.ok);
    EXPECT_TRUE(Listing(*unit).ok);
    EXPECT_EQ(ArchiveBytes::Stored(*unit), before);
    EXPECT_TRUE(code.text.contains(QLatin1String("PLC_BIT(0x0000+0,0)"))) << code.text.toStdString();
}

TEST_F(PouWriterTest, ListingHoldsEveryNetworksLines) {
    const auto unit = EmissionProject::MakeUnit({"LD(X0) OUT(Y0)", "", "LD(X1) [SET(M0) | RST(M1)]"});
    const Written listing = Listing(*unit);
    EXPECT_TRUE(listing.ok);
    EXPECT_EQ(listing.text, QStringLiteral("LD   X0\r\nOUT   Y0\r\nLD   X1\r\nSET   M0\r\nRST   M1\r\n"));
    EXPECT_TRUE(project.output.Lines().isEmpty());
}

// The networks before a failing one stay written, the failing one writes nothing and none after it is tried;
// the C function is closed all the same.
TEST_F(PouWriterTest, FirstFailingNetworkEndsTheUnit) {
    const auto unit = EmissionProject::MakeUnit({"LD(X0) OUT(Y0)", "LD(X1) OUT(X2)", "LD(X3) OUT(Y4)"});
    const Written listing = Listing(*unit);
    EXPECT_FALSE(listing.ok);
    EXPECT_EQ(listing.text, QStringLiteral("LD   X0\r\nOUT   Y0\r\n"));
    state.ResetGeneratorState();
    const Written code = Code(*unit);
    EXPECT_FALSE(code.ok);
    EXPECT_TRUE(code.text.contains(QLatin1String("PLC_BIT(0x0100+0,0)")));
    EXPECT_FALSE(code.text.contains(QLatin1String("PLC_BIT(0x0100+0,4)")));
    EXPECT_TRUE(code.text.endsWith(
        QLatin1String("return;\r\nlbl_branch:switch(branch){  case 63:break ;default:break;}\r\n}\r\n")));
    EXPECT_EQ(project.output.Lines(), QStringList(2, QStringLiteral(">>Network 2:输出线圈:参数错误！")));
    EXPECT_EQ(project.errors.GetCount(), 2);
}

// A file that asks the build to stop once it has taken `writes` writes, as the program's end may come at any time.
class StoppingFile : public QBuffer {
public:
    explicit StoppingFile(int writes) : m_writes(writes) { open(QIODevice::WriteOnly); }
    std::stop_token Token() const { return m_stop.get_token(); }

protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (--m_writes == 0)
            m_stop.request_stop();
        return QBuffer::writeData(data, size);
    }

private:
    int m_writes;
    std::stop_source m_stop;
};

// A stop ends the writers before the next network: what was written stays, the C function is closed, and nothing
// is reported against the ladder.
TEST_F(PouWriterTest, AStopEndsTheUnitBeforeItsNextNetwork) {
    const auto unit = EmissionProject::MakeUnit({"LD(X0) OUT(Y0)", "LD(X1) OUT(Y1)"});
    StoppingFile listing(1);
    EXPECT_FALSE(WritePouListing(project.emission, *unit, listing, listing.Token()));
    EXPECT_EQ(QString::fromLatin1(listing.data()), QStringLiteral("LD   X0\r\nOUT   Y0\r\n"));
    StoppingFile code(2); // the function's head, then the first network
    EXPECT_FALSE(GeneratePouCode(project.emission, state, *unit, code, code.Token()));
    const QString text = QString::fromLatin1(code.data());
    EXPECT_TRUE(text.contains(QLatin1String("PLC_BIT(0x0100+0,0)")));
    EXPECT_FALSE(text.contains(QLatin1String("PLC_BIT(0x0000+0,1)")));
    EXPECT_TRUE(text.endsWith(QLatin1String("default:break;}\r\n}\r\n")));
    EXPECT_TRUE(project.output.Lines().isEmpty());
    EXPECT_EQ(project.errors.GetCount(), 0);
}

// A disk that fills up before, or in the middle of, the networks ends both writers with false; the ladder has
// no error, so nothing is reported against it.
TEST_F(PouWriterTest, FullDiskEndsTheWriters) {
    const auto unit = EmissionProject::MakeUnit({"LD(X0) OUT(Y0)", "LD(X1) OUT(Y1)", "LBL(L1)"});
    const struct {
        const char* name;
        bool listing;
        qint64 room;
    } cases[] = {
        {"ListingOnFullDisk", true, 0},
        {"ListingFillsInSecondNetwork", true, 25},
        {"CodeOnFullDisk", false, 0},
        {"CodeFillsInFirstNetwork", false, 200},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FillingDevice file(row.room);
        state.ResetGeneratorState();
        EXPECT_FALSE(row.listing ? WritePouListing(project.emission, *unit, file)
                                 : GeneratePouCode(project.emission, state, *unit, file));
    }
    EXPECT_TRUE(project.output.Lines().isEmpty());
    EXPECT_EQ(project.errors.GetCount(), 0);
}

// The generator's own refusal is one output line without a compile-error record.
TEST_F(PouWriterTest, GeneratorFailureIsReportedWithoutRecord) {
    QStringList pulses;
    for (int i = 0; i <= 512; ++i)
        pulses.append(QStringLiteral("PLS(M%1)").arg(i));
    const auto unit = EmissionProject::MakeUnit({"LD(X0) [" + pulses.join(QLatin1String(" | ")) + "]"});
    EXPECT_FALSE(Code(*unit).ok);
    EXPECT_EQ(project.output.Lines(), QStringList{QStringLiteral("Line:515 too many pulse node was used!")});
    EXPECT_EQ(project.errors.GetCount(), 0);
}

} // namespace
