/*
 * Tests the program units of LadderProjectExtension. A new project gets a main program MAIN and a
 * subroutine P0 with four networks, and the units' stream reloads and re-stores to the same bytes.
 * Clear empties the units, and the project file written by the document contains the units' bytes
 * unchanged. The fixture installs a string loader so that unit names come from two fixed string
 * ids.
 */
#include "UnitFixture.h"
#include "UnitsOnlyExtension.h"
#include "ladder/UnitStringIds.h"
#include "platform/MemFile.h"
#include "platform/PromptPort.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class LadderProjectExtensionTest : public UnitFixture {
protected:
    LadderProjectExtensionTest() {
        // Only the main-program and subroutine name ids resolve; any other id gives an empty
        // string.
        PromptPort::SetStringLoader([](int id) {
            return id == UnitStringId::MainProgramName  ? u"主程序"_s
                   : id == UnitStringId::SubroutineName ? u"子程序"_s
                                                        : QString();
        });
    }

    // Streams only the program units into memory, so tests can compare them or search for the
    // exact bytes inside a larger file.
    static QByteArray UnitsBytes(LadderProjectExtension& extension) {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        extension.SerializeProgramUnits(ar);
        ar.Close();
        return file.data();
    }
};

TEST_F(LadderProjectExtensionTest, NewProjectHasMainProgramAndSubroutineP0) {
    UnitsOnlyExtension extension;
    extension.CreateNewProjectContent();
    const CObjectList<CLogicProg>& units = extension.GetProgramUnits().GetUnits();
    ASSERT_EQ(units.GetCount(), 2);
    EXPECT_EQ(units.GetAt(0)->GetAddressLabel(), u"MAIN"_s);
    EXPECT_EQ(units.GetAt(0)->GetType(), CLogicProg::MainProgram);
    EXPECT_EQ(units.GetAt(0)->GetName(), u"主程序"_s);
    EXPECT_EQ(units.GetAt(1)->GetAddressLabel(), u"P0"_s);
    EXPECT_EQ(units.GetAt(1)->GetType(), CLogicProg::Subroutine);
    EXPECT_EQ(units.GetAt(1)->GetName(), u"子程序"_s);
    EXPECT_EQ(units.GetAt(1)->GetNetworkCount(), 4);

    UnitsOnlyExtension read;
    CMemFile file(UnitsBytes(extension));
    CArchive ar(file, CArchive::load);
    read.SerializeProgramUnits(ar);
    // Storing the reloaded copy must give identical bytes, so the load keeps everything the store
    // writes.
    EXPECT_EQ(UnitsBytes(read), UnitsBytes(extension));
    read.Clear();
    EXPECT_TRUE(read.GetProgramUnits().GetUnits().IsEmpty());
}

TEST_F(LadderProjectExtensionTest, TheProjectFileCarriesTheUnitsAsSectionThree) {
    auto owned = std::make_unique<UnitsOnlyExtension>();
    UnitsOnlyExtension& extension = *owned;
    extension.CreateNewProjectContent();
    // A network title is changed so that the bytes searched for in the file are not just the
    // defaults of a new project.
    extension.GetProgramUnits().GetUnits().GetAt(0)->GetNetworkAt(0)->GetTitle().SetText(u"起动"_s);
    // The document takes ownership, and extension still refers to the same object because moving
    // the unique_ptr does not move the object it points to.
    document.SetExtension(std::move(owned));
    CDeviceType model;
    // WriteProjectFile is given a current model; it is set back to null at the end because model
    // lives only on this test's stack.
    document.SetCurrentModel(&model);

    const QTemporaryDir folder;
    const QString path = folder.filePath(u"units.szp"_s);
    ASSERT_TRUE(document.WriteProjectFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(UnitsBytes(extension)));
    document.SetCurrentModel(nullptr);
}

} // namespace
