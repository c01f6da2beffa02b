// Program units in a real project file: the document writes them as section 3 through the ladder share of its
// extension and reads them back under the file's format version. No document is installed: reading and
// writing take what they need from the archive's document.
#include "BranchTreeText.h"
#include "UnitsOnlyExtension.h"
#include "ladder/UnitStringIds.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/base/CMD5Checksum.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/FailingThreadStarts.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kModelId = 3360; // a model of the shipped catalog

CLogicProgCollection& UnitsOf(CProjectManager& document) {
    return static_cast<UnitsOnlyExtension*>(document.GetExtension())->GetProgramUnits();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The units of the project file, read into the document with the units-only extension; none when it fails.
const CObjectList<CLogicProg>& ReadUnits(CProjectManager& reader, const QString& path) {
    reader.SetExtension(std::make_unique<UnitsOnlyExtension>());
    EXPECT_TRUE(reader.ReadProjectFile(path));
    return UnitsOf(reader).GetUnits();
}

// A new project of the shipped model with its four-network units.
void MakeUnits(CProjectManager& document) {
    document.SetExtension(std::make_unique<UnitsOnlyExtension>());
    document.GetDeviceTypes().LoadDeviceTypes();
    document.SetCurrentModel(document.GetDeviceTypes().FindDeviceType(kModelId));
    ASSERT_NE(document.GetCurrentModel(), nullptr);
    document.GetExtension()->CreateNewProjectContent();
}

// A project file written, read back and written again, under two paths of a folder of the test's own.
class ProjectFileRoundTrip : public testing::Test {
protected:
    const ProgramFolder::ScopedOverride folder{TestPaths::BuiltProgram()};
    const QTemporaryDir work;
    const QString first = work.filePath(u"first.szp"_s);
    const QString second = work.filePath(u"second.szp"_s);
};

TEST_F(ProjectFileRoundTrip, UnitsWithLockAndInterruptValueReadBackByteForByte) {
    {
        CProjectManager writer;
        ASSERT_NO_FATAL_FAILURE(MakeUnits(writer));
        CLogicProg* p0 = UnitsOf(writer).GetUnits().GetAt(1);
        p0->SetIntData(40);
        p0->SetProtected(1);
        ASSERT_TRUE(p0->SetPassword(u"abc123"_s));
        p0->GetNetworkAt(3)->GetTitle().SetText(u"停止"_s);
        ASSERT_TRUE(writer.WriteProjectFile(first));
    }

    CProjectManager reader;
    const CObjectList<CLogicProg>& units = ReadUnits(reader, first);
    ASSERT_EQ(units.GetCount(), 2);
    CLogicProg* p0 = units.GetAt(1);
    EXPECT_EQ(units.GetAt(0)->GetAddressLabel(), u"MAIN"_s);
    EXPECT_EQ(p0->GetAddressLabel(), u"P0"_s);
    EXPECT_EQ(p0->GetIntData(), 40);
    EXPECT_FALSE(p0->CheckPassword(u"abc"_s));
    EXPECT_TRUE(p0->CheckPassword(u"abc123"_s));
    ASSERT_EQ(p0->GetNetworkCount(), 4);
    EXPECT_EQ(p0->GetNetworkAt(3)->GetTitle().GetText(), u"停止"_s);
    EXPECT_EQ(p0->GetNetworkAt(3)->GetParent(), p0);

    ASSERT_TRUE(reader.WriteProjectFile(second));
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

// A new project to be saved under a path of the test's own, its damaged-network message made plain.
class ProjectFileUnits : public testing::Test {
protected:
    void SetUp() override {
        PromptPort::SetStringLoader(
            [](int id) { return id == UnitStringId::DamagedNetwork ? u"%1 (%2): network %3 damaged"_s : QString(); });
        ASSERT_NO_FATAL_FAILURE(MakeUnits(document));
    }
    void TearDown() override { PromptPort::ResetStringLoader(); }

    const ProgramFolder::ScopedOverride folder{TestPaths::BuiltProgram()};
    const QTemporaryDir work;
    const QString path = work.filePath(u"plant.szp"_s);
    CProjectManager document;
};

TEST_F(ProjectFileUnits, ADamagedNetworkStopsTheSaveWithItsMessageAndKeepsTheOldFile) {
    CLogicProg* main = UnitsOf(document).GetUnits().GetAt(0);
    main->SetName(u"主程序"_s);
    ASSERT_TRUE(document.WriteProjectFile(path));
    const QByteArray saved = ReadFile(path);

    struct Damage {
        const char* name;
        std::function<void(CLadderDiagram&)> apply;
    };
    const Damage damages[] = {
        {"rail cut off", [](CLadderDiagram& diagram) { diagram.GetLeftRail().GetRightNeighbours().clear(); }},
        {"one-sided link",
         [](CLadderDiagram& diagram) {
             CLadderNode* junction = diagram.GetNodes().GetHead();
             junction->GetRightNeighbours().push_back(&diagram.GetRightRail());
         }},
    };
    for (const Damage& damage : damages) {
        // A fresh second network, damaged in memory.
        main->TakeNetworkAt(1);
        auto network = std::make_unique<CNetwork>();
        network->GetDiagram().InitEmptyRung();
        damage.apply(main->InsertNetworkAt(1, std::move(network))->GetDiagram());
        document.SetModified();
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDOK);
        EXPECT_FALSE(document.WriteProjectFile(path)) << damage.name;
        ASSERT_EQ(prompts.Shown().size(), 1) << damage.name;
        EXPECT_EQ(prompts.Shown()[0].text, u"主程序 (MAIN): network 2 damaged"_s) << damage.name;
        EXPECT_EQ(ReadFile(path), saved) << damage.name;
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{u"plant.szp"_s}) << damage.name;
        EXPECT_TRUE(document.IsModified()) << damage.name;
    }
    // Mended, the project saves again.
    main->TakeNetworkAt(1);
    auto network = std::make_unique<CNetwork>();
    network->GetDiagram().InitEmptyRung();
    main->InsertNetworkAt(1, std::move(network));
    EXPECT_TRUE(document.WriteProjectFile(path));
}

// The writer checks a large project's networks all at once, spread over the cores; the message still names the
// first damaged network in storing order, wherever the others lie.
TEST_F(ProjectFileUnits, AmongThousandsOfNetworksTheSaveNamesTheFirstDamagedOne) {
    CLogicProg* main = UnitsOf(document).GetUnits().GetAt(0);
    CLogicProg* p0 = UnitsOf(document).GetUnits().GetAt(1);
    main->SetName(u"主程序"_s);
    p0->SetName(u"子程序"_s);
    for (CLogicProg* unit : {main, p0}) {
        while (unit->GetNetworkCount() < 6000) {
            auto network = std::make_unique<CNetwork>();
            network->GetDiagram().InitEmptyRung();
            unit->InsertNetworkAt(unit->GetNetworkCount(), std::move(network));
        }
    }
    ASSERT_TRUE(document.WriteProjectFile(path));
    const QByteArray saved = ReadFile(path);

    struct Case {
        std::vector<std::pair<CLogicProg*, int>> damaged; // unit and network index
        QString message;
    };
    const Case cases[] = {
        {{{p0, 5999}}, u"子程序 (P0): network 6000 damaged"_s},
        {{{main, 4500}, {main, 1}, {p0, 3}}, u"主程序 (MAIN): network 2 damaged"_s},
        {{{p0, 10}, {main, 5998}}, u"主程序 (MAIN): network 5999 damaged"_s},
        {{{p0, 4000}, {p0, 2500}}, u"子程序 (P0): network 2501 damaged"_s},
    };
    for (const Case& c : cases) {
        for (const auto& [unit, index] : c.damaged)
            unit->GetNetworkAt(index)->GetDiagram().GetLeftRail().GetRightNeighbours().clear();
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDOK);
        EXPECT_FALSE(document.WriteProjectFile(path)) << c.message.toStdString();
        ASSERT_EQ(prompts.Shown().size(), 1) << c.message.toStdString();
        EXPECT_EQ(prompts.Shown()[0].text, c.message);
        EXPECT_EQ(ReadFile(path), saved) << c.message.toStdString();
        for (const auto& [unit, index] : c.damaged) {
            CLadderDiagram& diagram = unit->GetNetworkAt(index)->GetDiagram();
            diagram.GetLeftRail().GetRightNeighbours().push_back(diagram.GetNodes().GetHead());
        }
    }
    // Mended, the project saves the same bytes again.
    ASSERT_TRUE(document.WriteProjectFile(path));
    EXPECT_EQ(ReadFile(path), saved);
}

// Series, parallels, boxes and equal operands in many rungs, the numbers varying with i.
QString GeneratedRung(int i) {
    const QString patterns[] = {
        u"[LD(X%1) LD(M%2) | LD(Y%3)] LDI(X%1) [OUT(Y%3) | SET(M%2)]"_s,
        u"[LD(M%2) | LDI(X%1) LD(M%3)] [OUT(M%1) | MOV(K%2,D%3)]"_s,
        u"LDI(X%1) [LDI(M%2) OUT(Y%3) | ADD(D%3,K1,D%3)]"_s,
    };
    return patterns[i % 3].arg(QString::number(i % 64, 8)).arg(i % 997).arg(QString::number(i % 61, 8));
}

// Units of thousands of networks are written in parts at once; the elements' classes may come first late in them.
TEST_F(ProjectFileRoundTrip, ThousandsOfGeneratedRungsReopenAndSaveToTheSameBytes) {
    struct Case {
        int networksPerUnit;
        int emptyFirst; // empty rungs before the generated ones, in each unit
    };
    for (const Case c : {Case{1000, 0}, Case{5000, 0}, Case{5000, 3500}}) {
        const QString what = u"%1 networks, %2 empty first"_s.arg(c.networksPerUnit).arg(c.emptyFirst);
        {
            CProjectManager writer;
            ASSERT_NO_FATAL_FAILURE(MakeUnits(writer));
            int rung = 0;
            for (CLogicProg* unit : UnitsOf(writer).GetUnits()) {
                while (unit->GetNetworkCount() > 0)
                    unit->TakeNetworkAt(0);
                for (int i = 0; i < c.networksPerUnit; ++i) {
                    CLadderDiagram& diagram = unit->AddNetwork()->GetDiagram();
                    RungBuilder::Fill(diagram, i < c.emptyFirst ? QString() : GeneratedRung(rung++));
                }
            }
            ASSERT_TRUE(writer.WriteProjectFile(first)) << what.toStdString();
        }

        CProjectManager reader;
        const CObjectList<CLogicProg>& units = ReadUnits(reader, first);
        ASSERT_EQ(units.GetCount(), 2) << what.toStdString();
        const int generatedPerUnit = c.networksPerUnit - c.emptyFirst;
        for (qsizetype u = 0; u < units.GetCount(); ++u) {
            const CLogicProg* unit = units.GetAt(u);
            ASSERT_EQ(unit->GetNetworkCount(), c.networksPerUnit) << what.toStdString();
            for (const int i : {c.emptyFirst, c.networksPerUnit - 1}) {
                const int rung = int(u) * generatedPerUnit + i - c.emptyFirst;
                EXPECT_EQ(BranchTreeText(unit->GetNetworkAt(i)->GetDiagram().GetRoot()),
                          BranchTreeText(RungBuilder::Build(GeneratedRung(rung))->GetRoot()))
                    << what.toStdString() << ", network " << i;
            }
        }
        ASSERT_TRUE(reader.WriteProjectFile(second)) << what.toStdString();
        EXPECT_EQ(ReadFile(second), ReadFile(first)) << what.toStdString();
    }
}

// A save writes large units in parts over the cores and digests the file beside them; what finds no thread to run
// on runs on the saving thread, to the same bytes and digest.
TEST_F(ProjectFileRoundTrip, ALargeUnitSavesTheSameBytesWhenThreadsCannotStart) {
    CProjectManager document;
    ASSERT_NO_FATAL_FAILURE(MakeUnits(document));
    CLogicProg* main = UnitsOf(document).GetUnits().GetAt(0);
    for (int i = 0; i < 8000; ++i)
        RungBuilder::Fill(main->AddNetwork()->GetDiagram(), GeneratedRung(i));
    ASSERT_TRUE(document.WriteProjectFile(first));
    const QByteArray withEveryThread = ReadFile(first);

    for (const ThreadStartFailure& c : ThreadStartFailures()) {
        const FailingThreadStarts starts(c.fails);
        ASSERT_TRUE(document.WriteProjectFile(second)) << c.what;
        EXPECT_GT(starts.Failed(), 0) << c.what;
        EXPECT_EQ(ReadFile(second), withEveryThread) << c.what;
        EXPECT_EQ(document.GetSetting().Md5, CMD5Checksum::GetDigest(withEveryThread)) << c.what;
    }
}

} // namespace
