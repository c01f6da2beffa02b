/*
 * Drives the Ethernet page of the system configuration sheet on model 1010 with one Ethernet port.
 * The IP-address controls are read and typed field by field. The tests check the factory settings
 * shown, the 20 bytes stored from block offset 382 after OK, and an out-of-range port or station
 * number. That last case must warn and leave both the page and the block as they were.
 */
#include "config/SystemConfigPageId.h"
#include "config/model/EthernetSettings.h"
#include "platform/widgets/CIPAddressCtrl.h"
#include "tests/config/pages/ConfigSheetTest.h"

namespace {

constexpr int kIpAddress = 1293;
constexpr int kGateway = 1294;
constexpr int kSubnetMask = 1295;
constexpr int kPort = 1296;
constexpr int kStation = 1297;
// Block offset where the record starts; RecordHex reads 20 bytes from here.
constexpr std::size_t kEthernetRecord = 382;

class EthernetConfigPageTest : public ConfigSheetTest {
protected:
    void SetUp() override {
        ConfigSheetTest::SetUp();
        SetModel(1010, 0, 1);
    }
    // Joins the control's fields with dots, so an empty field shows as an empty part between dots.
    static QString Address(QDialog& sheet, int id) {
        QStringList fields;
        auto* address = PageControl<CIPAddressCtrl>(sheet, id);
        for (int i = 0; i < CIPAddressCtrl::kFieldCount; ++i)
            fields << address->Field(i)->text();
        return fields.join(u'.');
    }
    // Clicks into the address's first field, clears every field and types the text.
    static void TypeAddress(QDialog& sheet, int id, const char* text) {
        auto* address = PageControl<CIPAddressCtrl>(sheet, id);
        // Working from the last field down leaves focus in field 0. Keys then go to whichever
        // widget has focus, so moving between fields while typing is up to the control.
        for (int i = CIPAddressCtrl::kFieldCount - 1; i >= 0; --i) {
            QTest::mouseClick(address->Field(i), Qt::LeftButton);
            address->Field(i)->selectAll();
            QTest::keyClick(sheet.focusWidget(), Qt::Key_Delete);
        }
        for (const char* key = text; *key; ++key)
            QTest::keyClick(sheet.focusWidget(), *key);
    }
    QByteArray RecordHex() { return BlockHex(kEthernetRecord, 20); }
};

TEST_F(EthernetConfigPageTest, ANewProjectShowsTheFactorySettings) {
    RunSheet(SystemConfigPageId::Ethernet, [](QDialog& sheet) {
        EXPECT_EQ(Address(sheet, kIpAddress), QStringLiteral("192.168.100.120"));
        EXPECT_EQ(Address(sheet, kSubnetMask), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(Address(sheet, kGateway), QStringLiteral("192.168.100.100"));
        EXPECT_EQ(PageControl<QLineEdit>(sheet, kPort)->text(), QStringLiteral("502"));
        EXPECT_EQ(PageControl<QLineEdit>(sheet, kStation)->text(), QStringLiteral("1"));
        Click(sheet, IDCANCEL);
    });
}

TEST_F(EthernetConfigPageTest, OkStoresTheAddressesWithTheFirstOctetHighAndKeepsTheUnusedBytes) {
    // Bytes 16 to 19 of the record get 0x5A. They must still be there after OK, as the last four
    // pairs of the expected hex.
    Block().Fill(kEthernetRecord + 16, 4, 0x5A);
    // Cleared so that IsModified afterwards can only come from the OK.
    m_project.SetModified(false);
    ASSERT_EQ(RunSheet(SystemConfigPageId::Ethernet,
                       [](QDialog& sheet) {
                           TypeAddress(sheet, kIpAddress, "10.0.0.7");
                           TypeAddress(sheet, kGateway, "10.0.0.1");
                           Retype(PageControl<QLineEdit>(sheet, kPort), QStringLiteral("65535"));
                           Retype(PageControl<QLineEdit>(sheet, kStation), QStringLiteral("255"));
                           Click(sheet, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(RecordHex(), QByteArray("01 07 00 00 0a 00 ff ff ff 01 00 00 0a ff ff ff 5a 5a 5a 5a"));
    EXPECT_TRUE(m_project.IsModified());
}

TEST_F(EthernetConfigPageTest, APortOrStationOutOfRangeKeepsThePage) {
    const struct {
        int edit;
        const char* text;
        const char16_t* message;
    } cases[] = {
        {kPort, "70000", u"请输入 0 到 65535 之间的整数。"},
        {kPort, "-1", u"请输入 0 到 65535 之间的整数。"},
        {kPort, "5o2", u"请输入 0 到 65535 之间的整数。"},
        {kStation, "300", u"请输入 0 到 255 之间的整数。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A full copy of the block, compared after Cancel.
        const SystemConfigBlock before = Block();
        // Two answers are queued: one for the warning when leaving the page, one for the warning
        // on OK.
        m_prompts.AnswerMessageBox(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        RunSheet(SystemConfigPageId::Ethernet, [&c](QDialog& sheet) {
            auto* edit = PageControl<QLineEdit>(sheet, c.edit);
            Retype(edit, QString::fromLatin1(c.text));
            ClickPage(sheet, 0);
            // The page change was refused, so row 5 stays selected.
            EXPECT_EQ(PageList(sheet).currentRow(), 5);
            Click(sheet, IDOK);
            EXPECT_TRUE(sheet.isVisible());
            // After the warning, the rejected text is selected in its edit.
            EXPECT_EQ(edit->selectedText(), QString::fromLatin1(c.text));
            Click(sheet, IDCANCEL);
        });
        ASSERT_GE(m_prompts.Shown().size(), 2);
        // Only the last prompt's text and icon are checked.
        EXPECT_EQ(m_prompts.Shown().last().text, QString::fromUtf16(c.message));
        EXPECT_EQ(m_prompts.Shown().last().Icon(), unsigned{MB_ICONWARNING});
        EXPECT_EQ(Block(), before);
    }
}

} // namespace
