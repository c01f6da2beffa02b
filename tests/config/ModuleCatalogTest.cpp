/*
 * Checks how the catalog loaders read QuorraModule and BDModule elements from hardware description
 * XML into their tables. Test text is written to a file in a temporary folder and loaded through
 * CXmlDocumentWrapper, or the checked-in fixture catalog is loaded, and the loaders get child
 * elements of the root. The cases cover attribute parsing, channel configurations, refused file
 * names, missing and empty config elements, and each catalog folder in the source tree.
 */
#include "config/model/CBDModuleTable.h"
#include "config/model/CQuorraModuleTable.h"
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeListWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {
// Loads catalog text from a file, as the hardware description reader does.
class ModuleCatalogTest : public ::testing::Test {
protected:
    // Each call overwrites the same hardware.xml, reloads the single m_document and returns its
    // root. Failures are reported with EXPECT, so the test goes on with whatever root the document
    // then holds.
    CXmlNodeWrapper LoadRoot(const QByteArray& text) {
        const QString path = m_dir.filePath(QStringLiteral("hardware.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        EXPECT_TRUE(m_document.Load(path)) << text.constData();
        return m_document.GetDocumentElement();
    }

    CXmlNodeWrapper LoadFixture() {
        EXPECT_TRUE(m_document.Load(TestPaths::Source(u"/tests/config/fixtures/hardware.xml")));
        return m_document.GetDocumentElement();
    }

    // The folder lives as long as the test, so the written file exists while the document loads
    // it.
    QTemporaryDir m_dir;
    CXmlDocumentWrapper m_document;
};

// Channel names in stored order, empty for configurations that the catalog did not fill.
QStringList ChannelNames(const CQuorraModule& module) {
    QStringList names;
    for (const ModuleChannelConfig& channel : module.ChannelConfigs)
        names.append(channel.Name);
    return names;
}
} // namespace

TEST_F(ModuleCatalogTest, ModuleElementsAreReadAsTheCatalogSays) {
    // Every case expects four channel configurations: a fifth is dropped, and missing ones have
    // empty names. With AINPUT 0 the AIConfig is ignored, and only the first AIConfig is read.
    // Attribute names match with case, so Id and input are skipped. Numbers parse like strtol: "
    // +1412x" gives 1412, "0x10" gives 0 and "abc" gives 0.
    const struct {
        const char* name;
        const char* module;
        int id;
        IoCounts counts;
        QStringList channels;
        QStringList firstOptions;
    } cases[] = {
        {"five channel configurations keep four",
         R"(<QuorraModule ID="2011" INPUT="8" OUTPUT="8" AINPUT="4" AOUTPUT="2"><AIConfig>
              <ChannelConfig Name="a" Option="0-10V,4-20mA"/><ChannelConfig Name="b"/><ChannelConfig Name="c"/>
              <ChannelConfig Name="d"/><ChannelConfig Name="e"/></AIConfig></QuorraModule>)",
         2011,
         {8, 8, 4, 2},
         {"a", "b", "c", "d"},
         {"0-10V", "4-20mA"}},
        {"leading, doubled and trailing commas",
         R"(<QuorraModule ID="1415" AINPUT="1"><AIConfig><ChannelConfig Option=",V,,I," Name="x"/></AIConfig>
            </QuorraModule>)",
         1415,
         {0, 0, 1, 0},
         {"x", "", "", ""},
         {"", "V", "I"}},
        {"attribute names match with case",
         R"(<QuorraModule Id="2011" input="8" INPUT="4"/>)",
         0,
         {4, 0, 0, 0},
         {"", "", "", ""},
         {}},
        {"no analog inputs, no channel configurations",
         R"(<QuorraModule AINPUT="0" ID="2038"><AIConfig><ChannelConfig Name="a"/></AIConfig></QuorraModule>)",
         2038,
         {0, 0, 0, 0},
         {"", "", "", ""},
         {}},
        {"only the first AIConfig counts",
         R"(<QuorraModule AINPUT="2" ID="2027"><Other/><AIConfig><ChannelConfig Name="a"/></AIConfig>
            <AIConfig><ChannelConfig Name="second"/></AIConfig></QuorraModule>)",
         2027,
         {0, 0, 2, 0},
         {"a", "", "", ""},
         {}},
        {"numbers read like strtol",
         R"(<QuorraModule ID=" +1412x" INPUT="0x10" OUTPUT="-3" AOUTPUT="abc"/>)",
         1412,
         {0, -3, 0, 0},
         {"", "", "", ""},
         {}},
    };
    for (const auto& c : cases) {
        CQuorraModuleTable table;
        ASSERT_TRUE(
            LoadModuleTable(LoadRoot(QByteArray("<H><QuorraModuleConfig>") + c.module + "</QuorraModuleConfig></H>")
                                .FindChild(QStringLiteral("QuorraModuleConfig")),
                            table))
            << c.name;
        ASSERT_EQ(table.Modules().size(), 1u) << c.name;
        const CQuorraModule& module = *table.Modules().front();
        EXPECT_EQ(module.ID, c.id) << c.name;
        const IoCounts counts = module.Counts();
        EXPECT_EQ((std::array{counts.INPUT, counts.OUTPUT, counts.AINPUT, counts.AOUTPUT}),
                  (std::array{c.counts.INPUT, c.counts.OUTPUT, c.counts.AINPUT, c.counts.AOUTPUT}))
            << c.name;
        EXPECT_EQ(ChannelNames(module), c.channels) << c.name;
        // ChannelConfigs[0] exists even without an AIConfig, which is why every case can read it.
        EXPECT_EQ(module.ChannelConfigs[0].Options, c.firstOptions) << c.name;
    }
}

// Modules 2011 and 1413 and boards 200 and 201 load. Module 2038 and board 211 are expected to be
// missing from their tables.
TEST_F(ModuleCatalogTest, FixtureCatalogRefusesFileNamesOutsideTheModelFolder) {
    const CXmlNodeWrapper root = LoadFixture();
    CQuorraModuleTable modules;
    ASSERT_TRUE(LoadModuleTable(root.FindChild(QStringLiteral("QuorraModuleConfig")), modules));
    ASSERT_EQ(modules.Modules().size(), 2u);
    const CQuorraModule* mixed = modules.Find(2011);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->Name, QStringLiteral("混合模块"));
    EXPECT_EQ(mixed->SysFile, QStringLiteral("qm2011.bin"));
    EXPECT_EQ(mixed->FirmVersion, 12);
    EXPECT_EQ(ChannelNames(*mixed), (QStringList{"CH0", "CH1", "CH2", "CH3"}));
    EXPECT_EQ(mixed->ChannelConfigs[1].Options, (QStringList{"", "V", "I"}));
    EXPECT_EQ(modules.Find(1413)->SysFile_2, QStringLiteral("qm1413b.bin"));
    EXPECT_EQ(modules.Find(2038), nullptr);

    CBDModuleTable boards;
    ASSERT_TRUE(LoadBDModules(root.FindChild(QStringLiteral("BDModuleConfig")), boards));
    ASSERT_EQ(boards.Modules().size(), 2u);
    EXPECT_EQ(boards.Modules()[0]->ID, 200);
    EXPECT_EQ(boards.Modules()[0]->LibFile, QStringLiteral("bd200.a"));
    EXPECT_EQ(boards.Modules()[1]->ID, 201);
    EXPECT_EQ(boards.Modules()[1]->Name, QStringLiteral("模拟量板"));
    EXPECT_EQ(boards.Find(211), nullptr);

    // Skip the first two BDModule elements to reach the third, the one the table left out, and
    // read it on its own.
    CXmlNodeListWrapper elements = root.FindChild(QStringLiteral("BDModuleConfig")).FindChildren("BDModule");
    elements.NextNode();
    elements.NextNode();
    CBDModule escaping;
    // The read returns false, yet the ID has already been read into the module.
    EXPECT_FALSE(ReadBDModule(elements.NextNode(), escaping));
    EXPECT_EQ(escaping.ID, 211);
}

// A config element that is not found makes both loaders return false and keep their tables. One
// that is found but holds no module elements returns true and empties the table, even with an
// unknown child such as x.
TEST_F(ModuleCatalogTest, MissingElementKeepsTheTableAndAnEmptyOneClearsIt) {
    CQuorraModuleTable modules;
    CBDModuleTable boards;
    const CXmlNodeWrapper root = LoadFixture();
    LoadModuleTable(root.FindChild(QStringLiteral("QuorraModuleConfig")), modules);
    LoadBDModules(root.FindChild(QStringLiteral("BDModuleConfig")), boards);

    const CXmlNodeWrapper bare = LoadRoot("<H><QuorraModuleConfig/><BDModuleConfig><x/></BDModuleConfig></H>");
    EXPECT_FALSE(LoadModuleTable(bare.FindChild(QStringLiteral("Missing")), modules));
    EXPECT_FALSE(LoadBDModules(CXmlNodeWrapper(), boards));
    EXPECT_EQ(modules.Modules().size(), 2u);
    EXPECT_EQ(boards.Modules().size(), 2u);

    EXPECT_TRUE(LoadModuleTable(bare.FindChild(QStringLiteral("QuorraModuleConfig")), modules));
    EXPECT_TRUE(LoadBDModules(bare.FindChild(QStringLiteral("BDModuleConfig")), boards));
    EXPECT_TRUE(modules.IsEmpty());
    EXPECT_TRUE(boards.IsEmpty());

    CQuorraModule module;
    // A null node is also refused by ReadModule.
    EXPECT_FALSE(ReadModule(CXmlNodeWrapper(), module));
}

// Every catalog folder that has a hardware.xml must load as many modules and boards as it has
// elements. Folders without the file are skipped, but at least one folder must exist.
TEST_F(ModuleCatalogTest, ShippedCatalogsLoadEveryBoardAndModule) {
    const QDir catalog(TestPaths::Source(u"/catalog"));
    const QStringList models = catalog.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(models.isEmpty());
    for (const QString& model : models) {
        const QString path = catalog.filePath(model + QStringLiteral("/hardware.xml"));
        if (!QFile::exists(path))
            continue;
        ASSERT_TRUE(m_document.Load(path)) << path.toStdString();
        const CXmlNodeWrapper root = m_document.GetDocumentElement();
        const CXmlNodeWrapper moduleConfig = root.FindChild(QStringLiteral("QuorraModuleConfig"));
        const CXmlNodeWrapper boardConfig = root.FindChild(QStringLiteral("BDModuleConfig"));
        CQuorraModuleTable modules;
        CBDModuleTable boards;
        LoadModuleTable(moduleConfig, modules);
        LoadBDModules(boardConfig, boards);
        EXPECT_EQ(static_cast<int>(modules.Modules().size()),
                  moduleConfig.FindChildren(QStringLiteral("QuorraModule")).GetCount())
            << model.toStdString();
        EXPECT_EQ(static_cast<int>(boards.Modules().size()),
                  boardConfig.FindChildren(QStringLiteral("BDModule")).GetCount())
            << model.toStdString();
    }
}
