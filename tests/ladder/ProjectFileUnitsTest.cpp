// Program units in a real project file: the document writes them as section 3 through the ladder share of its
// extension and reads them back under the file's format version.
#include "UnitsOnlyExtension.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(ProjectFileUnits, UnitsWithLockAndInterruptValueReadBackByteForByte) {
    const ProgramFolder::ScopedOverride folder(QStringLiteral(TESSARO_BUILT_PROGRAM_DIR));
    const QTemporaryDir work;
    const QString first = work.filePath(u"first.szp"_s);
    const QString second = work.filePath(u"second.szp"_s);
    {
        CProjectManager writer;
        writer.SetExtension(std::make_unique<UnitsOnlyExtension>());
        const ProjectManagerScope current(&writer);
        writer.GetDeviceTypes().LoadDeviceTypes();
        writer.SetCurrentModel(writer.GetDeviceTypes().FindDeviceType(kModelId));
        ASSERT_NE(writer.GetCurrentModel(), nullptr);
        writer.GetExtension()->CreateNewProjectContent();
        CLogicProg* p0 = UnitsOf(writer).GetUnits().GetAt(1);
        p0->SetIntData(40);
        p0->SetProtected(1);
        ASSERT_TRUE(p0->SetPassword(u"abc123"_s));
        p0->GetNetworkAt(3)->GetTitle().SetText(u"停止"_s);
        ASSERT_TRUE(writer.WriteProjectFile(first));
    }

    CProjectManager reader;
    reader.SetExtension(std::make_unique<UnitsOnlyExtension>());
    const ProjectManagerScope current(&reader);
    ASSERT_TRUE(reader.ReadProjectFile(first));
    const CObjectList<CLogicProg>& units = UnitsOf(reader).GetUnits();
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

} // namespace
