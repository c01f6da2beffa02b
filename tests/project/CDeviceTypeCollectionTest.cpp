/*
 * Tests CDeviceTypeCollection::LoadDeviceTypes, which reads devicetype.xml from the program
 * folder. Each test gets a temporary folder set as the program folder through
 * ProgramFolder::ScopedOverride. UseFixture copies a fixture file into that folder before loading.
 * The tests check field values, defaults, file order, lookups by id, shares that outlive reloads,
 * and the empty catalog left by a missing or malformed file.
 */
#include "project/CDeviceTypeCollection.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// A program folder of its own, holding the named fixture as "devicetype.xml" (or nothing).
class DeviceCatalogTest : public ::testing::Test {
protected:
    // QFile::copy does not overwrite an existing file, so a test must remove devicetype.xml before
    // copying another fixture over it.
    void UseFixture(const char* name) {
        const QString fixture =
            TestPaths::Source(u"/tests/project/fixtures/") + QString::fromLatin1(name);
        ASSERT_TRUE(QFile::copy(fixture, m_folder.filePath(QStringLiteral("devicetype.xml"))));
    }

    QTemporaryDir m_folder;
    // m_folder is declared first, so it exists before the override takes its path.
    ProgramFolder::ScopedOverride m_override{m_folder.path()};
    CDeviceTypeCollection m_catalog;
};

} // namespace

// The first model fills every field: Description keeps its "\r\n", and the absent SysFile_2 stays
// a null QString.
TEST_F(DeviceCatalogTest, ReadsEveryFieldOfAModel) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    const CDeviceType* type = m_catalog.GetAt(0);
    EXPECT_EQ(type->ID, 101);
    EXPECT_EQ(type->Name, QStringLiteral("TX-16"));
    EXPECT_EQ(type->Path, QStringLiteral("models/TX16"));
    EXPECT_EQ(type->Complier, QStringLiteral("arm_gcc"));
    EXPECT_EQ(type->HardwareConfig, QStringLiteral("hw16.xml"));
    EXPECT_EQ(type->Description, QStringLiteral("16 点主机\r\n晶体管输出"));
    EXPECT_EQ(type->SysFile, QStringLiteral("tx16.bin"));
    EXPECT_EQ(type->SysFile_2, QString());
    EXPECT_EQ(type->MaxPackLen, 512);
    EXPECT_EQ(type->UpdateType, 1);
    EXPECT_EQ(type->RestartTime, 12);
}

// Models are listed in file order. Ids 303, 304 and 306 to 308 name folders outside the program
// folder and are left out entirely.
TEST_F(DeviceCatalogTest, KeepsFileOrderAndLeavesOutFoldersOutsideTheProgramFolder) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    QStringList names;
    for (int i = 0; i < m_catalog.GetCount(); ++i)
        names << m_catalog.GetAt(i)->Name;
    EXPECT_EQ(names, QStringList({"TX-16", "TX-32", "TX-16 copy", "  spaced  "}));
    for (const int32_t outside : {303, 304, 306, 307, 308})
        EXPECT_EQ(m_catalog.FindDeviceType(outside), nullptr) << outside;
}

// Model 202 spells its id attribute "Id", and all its other absent fields keep their defaults:
// RestartTime 8, MaxPackLen 0 and UpdateType 0. No model gets id 7.
TEST_F(DeviceCatalogTest, AbsentAttributesKeepTheDefaults) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    // "Id" is not "ID"; the model lacks everything else but its ID, name, path and compiler.
    const CDeviceType* type = m_catalog.FindDeviceType(202);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->RestartTime, 8);
    EXPECT_EQ(type->MaxPackLen, 0);
    EXPECT_EQ(type->UpdateType, 0);
    EXPECT_EQ(type->Description, QString());
    EXPECT_EQ(m_catalog.FindDeviceType(7), nullptr);
}

// The name keeps its spaces. Of the numbers, MaxPackLen reads -12, UpdateType 0 and RestartTime
// INT32_MAX.
TEST_F(DeviceCatalogTest, NumbersFollowTheRunTimeRulesAndTextsStandAsWritten) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    const CDeviceType* type = m_catalog.FindDeviceType(305);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name, QStringLiteral("  spaced  "));
    EXPECT_EQ(type->MaxPackLen, -12);
    EXPECT_EQ(type->UpdateType, 0);
    EXPECT_EQ(type->RestartTime, INT32_MAX);
}

TEST_F(DeviceCatalogTest, FirstOfTwoModelsWithOneIdIsFound) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    EXPECT_EQ(m_catalog.FindDeviceType(101), m_catalog.GetAt(0));
    EXPECT_EQ(m_catalog.FindDeviceType(999), nullptr);
}

// The shared model keeps its id, name and path through a second load and a failed load that
// empties the catalog.
TEST_F(DeviceCatalogTest, SharedModelsOfAnEarlierLoadStayValid) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    const std::shared_ptr<const CDeviceType> earlier = m_catalog.FindDeviceType(202)->Share();
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("devicetype.xml"))));
    EXPECT_FALSE(m_catalog.LoadDeviceTypes());

    EXPECT_EQ(m_catalog.GetCount(), 0);
    EXPECT_EQ(earlier->ID, 202);
    EXPECT_EQ(earlier->Name, QStringLiteral("TX-32"));
    EXPECT_EQ(earlier->Path, QStringLiteral("models/TX32"));
}

// A missing file and a malformed one both make the load fail and leave GetCount at 0.
TEST_F(DeviceCatalogTest, MissingOrMalformedFileGivesAnEmptyCatalog) {
    UseFixture("devicetype.xml");
    ASSERT_TRUE(m_catalog.LoadDeviceTypes());
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("devicetype.xml"))));
    EXPECT_FALSE(m_catalog.LoadDeviceTypes());
    EXPECT_EQ(m_catalog.GetCount(), 0);

    UseFixture("malformed.xml");
    EXPECT_FALSE(m_catalog.LoadDeviceTypes());
    EXPECT_EQ(m_catalog.GetCount(), 0);
}
