/*
 * Tests the system settings sheet: which pages it lists for a model's CAN and Ethernet port
 * counts, which page it opens on, that closing without OK leaves the project's config block and
 * modified flag alone, and that OK writes back only the bytes that changed. Each test sets a model
 * and builds the sheet on the fixture's resources and project. It then drives the modal dialog
 * through a scripted callback that runs while DoModal waits. That callback ends with a button, a
 * key or a close, so DoModal returns.
 */
#include "config/SystemConfigPageId.h"
#include "project/CDeviceTypeCollection.h"
#include "tests/config/pages/ConfigSheetTest.h"

#include <QLabel>
#include "tests/support/TestPaths.h"

namespace {

using namespace SystemConfigPageId;

class SystemConfigSheetTest : public ConfigSheetTest {
protected:
    void SetUp() override {
        ConfigSheetTest::SetUp();
        AddPort(1, {0, 1, 3}, {0});
        AddPort(2, {0, 1, 3, 4}, {2, 1});
    }

    // Text of the label named pageHeader, which the start-page test compares with the title of the
    // page it expects.
    static QString Header(QDialog& sheet) { return sheet.findChild<QLabel*>(QStringLiteral("pageHeader"))->text(); }
    // Item texts in row order, so a case compares the whole list of titles in one check.
    static QStringList PageTitles(QDialog& sheet) {
        QStringList titles;
        for (int i = 0; i < PageList(sheet).count(); ++i)
            titles << PageList(sheet).item(i)->text();
        return titles;
    }
};

TEST_F(SystemConfigSheetTest, PagesFollowTheModelsCanAndEthernetPorts) {
    const QStringList base{QStringLiteral(" 输入输出设置"), QStringLiteral("通信参数设置"),
                           QStringLiteral("掉电保存设置"), QStringLiteral("BD扩展模块设置"),
                           QStringLiteral("QUORRA扩展模块设置")};
    // Each case gives CAN and Ethernet counts with the page ids and titles expected: the five base
    // pages first, then a CAN page when can > 0 and an Ethernet page after it when eth > 0. Can 2,
    // eth 1 gives seven pages, so two CAN ports still add only one page.
    const struct {
        int can, eth;
        std::vector<int> ids;
        QStringList titles;
    } cases[] = {
        {0, 0, {IOConfig, SerialPorts, PowerOffSave, BDBoard, QuorraModules}, base},
        {1,
         0,
         {IOConfig, SerialPorts, PowerOffSave, BDBoard, QuorraModules, Can},
         base + QStringList{QStringLiteral("CAN通信参数设置")}},
        {0,
         1,
         {IOConfig, SerialPorts, PowerOffSave, BDBoard, QuorraModules, Ethernet},
         base + QStringList{QStringLiteral("网络通信参数设置")}},
        {2,
         1,
         {IOConfig, SerialPorts, PowerOffSave, BDBoard, QuorraModules, Can, Ethernet},
         base + QStringList{QStringLiteral("CAN通信参数设置"), QStringLiteral("网络通信参数设置")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "CAN " << c.can << " ETH " << c.eth);
        SetModel(1010, c.can, c.eth);
        // A fresh sheet per case, built after SetModel, so its pages follow that case's counts.
        CSystemConfigSheet sheet(m_resources, m_project);
        // Asserted first, so the loop below never indexes past the end of c.ids.
        ASSERT_EQ(sheet.GetPageCount(), static_cast<int>(c.ids.size()));
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            EXPECT_EQ(sheet.GetPageId(i), c.ids[static_cast<std::size_t>(i)]);
        // Set before DoModal so it runs on the dialog DoModal shows; the Cancel click ends the
        // modal loop and gives the IDCANCEL checked below.
        m_prompts.DriveDialog([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("软件设置"));
            EXPECT_FALSE(dialog.windowIcon().isNull());
            EXPECT_EQ(PageTitles(dialog), c.titles);
            EXPECT_EQ(PageList(dialog).width(), 150);
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("pageHeader"))->height(), 40);
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
}

TEST_F(SystemConfigSheetTest, OpensOnTheStartPageOrElseTheFirst) {
    SetModel(1010, 1, 0);
    // With CAN 1 and ETH 0 the rows are the five base pages then Can at row 5. Ethernet is not
    // listed and 1007 names no page, so both open on row 0.
    const struct {
        int startId;
        int row;
        const char16_t* header;
    } cases[] = {
        {PowerOffSave, 2, u"掉电保存设置"},
        {Can, 5, u"CAN通信参数设置"},
        {Ethernet, 0, u" 输入输出设置"},
        {1007, 0, u" 输入输出设置"},
    };
    for (const auto& c : cases) {
        RunSheet(c.startId, [&c](QDialog& sheet) {
            EXPECT_EQ(PageList(sheet).currentRow(), c.row) << c.startId;
            EXPECT_EQ(Header(sheet), QString::fromUtf16(c.header)) << c.startId;
            // Only the page shown has been built.
            EXPECT_EQ(sheet.findChild<QStackedWidget*>(QStringLiteral("pageStack"))->count(), 1) << c.startId;
            Click(sheet, IDCANCEL);
        });
    }
}

TEST_F(SystemConfigSheetTest, CancelEscapeAndCloseWriteNothing) {
    SetModel(1010, 1, 1);
    // Byte snapshot taken before the sheet opens, compared after each closer.
    const SystemConfigBlock before = Block();
    const std::function<void(QDialog&)> closers[] = {
        [](QDialog& sheet) { Click(sheet, IDCANCEL); },
        [](QDialog& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); },
        [](QDialog& sheet) { sheet.close(); },
    };
    for (const auto& close : closers) {
        const int result = RunSheet(SerialPorts, [&close](QDialog& sheet) {
            Choose(PageControl<QComboBox>(sheet, 1056), QStringLiteral("FX2N从站协议"));
            ClickPage(sheet, 2);
            Click(sheet, 1264 /* restore defaults */);
            Retype(PageControl<QLineEdit>(sheet, 1253), QStringLiteral("7"));
            // With CAN 1 and ETH 1 the rows run 0 to 6, so row 2 is the power-off page and row 6
            // the Ethernet page.
            ClickPage(sheet, 6);
            Retype(PageControl<QLineEdit>(sheet, 1296), QStringLiteral("8080"));
            close(sheet);
            // Every closer must hide the dialog, or DoModal would not have returned.
            EXPECT_FALSE(sheet.isVisible());
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Block(), before);
        EXPECT_FALSE(m_project.IsModified());
    }
}

TEST_F(SystemConfigSheetTest, OkAfterTheSerialPageChangesOnlyPortRecords) {
    SetModel(1010, 2, 1);
    const SystemConfigBlock before = Block();
    const int result = RunSheet(SerialPorts, [](QDialog& sheet) {
        Choose(PageControl<QComboBox>(sheet, 1056), QStringLiteral("用户自定义协议"));
        Choose(PageControl<QComboBox>(sheet, 1050), QStringLiteral("115200"));
        Click(sheet, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(m_project.IsModified());
    for (std::size_t offset = 0; offset < SystemConfigBlock::kSize; ++offset) {
        // Offsets 197 to 203 are the only bytes allowed to differ; every other byte must equal the
        // snapshot.
        if (offset >= 197 && offset < 204)
            continue;
        EXPECT_EQ(Block().U8(offset), before.U8(offset)) << "offset " << offset;
    }
    EXPECT_EQ(Block().U8(197 + 5), 3);
    EXPECT_EQ(Block().U8(197), 7);
}

TEST_F(SystemConfigSheetTest, EveryShippedModelShowsEveryPage) {
    // The model catalog is read from the built program folder for as long as this override lives.
    const ProgramFolder::ScopedOverride built(TestPaths::BuiltProgram());
    CDeviceTypeCollection models;
    ASSERT_TRUE(models.LoadDeviceTypes());
    ASSERT_GT(models.GetCount(), 0);
    for (int m = 0; m < models.GetCount(); ++m) {
        CDeviceType* model = models.GetAt(m);
        SCOPED_TRACE(model->Name.toStdString());
        ASSERT_TRUE(m_project.GetConfigCollection().LoadSystemConfig(*model));
        m_project.SetCurrentModel(model);
        m_project.GetSystemConfig().InitDefaultSystemConfig();
        const CHardwareConfig& hardware = m_project.GetConfigCollection().HardwareConfig;
        // Five base pages plus one each when the model has CAN or Ethernet ports; a model with
        // both gives 7.
        const int expectedPages = 5 + (hardware.CAN > 0) + (hardware.ETH > 0);
        const SystemConfigBlock before = Block();
        const int result = RunSheet(IOConfig, [expectedPages](QDialog& sheet) {
            ASSERT_EQ(PageList(sheet).count(), expectedPages);
            // Starts at 1 because the sheet opens on row 0, so each other page is visited once
            // before OK.
            for (int page = 1; page < expectedPages; ++page) {
                ClickPage(sheet, page);
                EXPECT_EQ(PageList(sheet).currentRow(), page);
            }
            Click(sheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // Unchanged pages write back what they read; the CAN record gains its marker and port count, the slot
        // table its marker.
        EXPECT_EQ(Block().U16(420), 2);
        for (std::size_t offset = 0; offset < SystemConfigBlock::kSize; ++offset) {
            // Bytes 342 to 365 and 420 to 421 may change; all others must read back as before.
            if ((offset < 342 || offset >= 342 + 24) && (offset < 420 || offset >= 422)) {
                EXPECT_EQ(Block().U8(offset), before.U8(offset)) << "offset " << offset;
            }
        }
    }
    // The collection and its models are local, so the project is pointed back at the fixture's
    // model before they are destroyed.
    m_project.SetCurrentModel(&m_model);
}

} // namespace
