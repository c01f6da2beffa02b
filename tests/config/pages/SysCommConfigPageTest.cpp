/*
 * Sheet tests of the serial-port page. Each test declares the model's ports with AddPort and
 * stores seven-byte port records in the configuration block through SerialPortSettings. It then
 * drives the page, presses OK and reads the bytes back with StoredPort. The chosen protocol
 * decides which frame fields are forced or enabled. Edits to each port survive switching between
 * ports. Stored values the combo boxes can't show are written back unchanged.
 */
#include "config/SystemConfigPageId.h"
#include "config/model/SerialPortSettings.h"
#include "tests/config/pages/ConfigSheetTest.h"

namespace {

constexpr int kPortList = 1242;
constexpr int kBaud = 1050;
constexpr int kDataBits = 1051;
constexpr int kParity = 1052;
constexpr int kStopBits = 1053;
constexpr int kWorkMode = 1055;
constexpr int kProtocol = 1056;
constexpr int kStation = 1057;

// A port record: baud code, data bits, stop bits, parity, work mode, protocol, station.
using PortBytes = std::array<uint8_t, 7>;

class SysCommConfigPageTest : public ConfigSheetTest {
protected:
    // Byte i goes to field i, so PortBytes must follow the Field enumeration's order; a failed
    // store is a fatal check.
    void StorePort(int index, PortBytes bytes) {
        SerialPortSettings port;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            port.Set(static_cast<SerialPortSettings::Field>(i), bytes[i]);
        ASSERT_TRUE(port.Store(Block(), index));
    }
    PortBytes StoredPort(int index) {
        const SerialPortSettings port = SerialPortSettings::Load(Block(), index);
        PortBytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = port.Get(static_cast<SerialPortSettings::Field>(i));
        return bytes;
    }
    // Opens the serial page, hands it to `drive`, then presses OK.
    void EditAndOk(const std::function<void(QDialog&)>& drive) {
        // OK is always pressed, and the sheet must then return IDOK.
        ASSERT_EQ(RunSheet(SystemConfigPageId::SerialPorts,
                           [&drive](QDialog& sheet) {
                               drive(sheet);
                               Click(sheet, IDOK);
                           }),
                  IDOK);
    }
    static QString Shown(QDialog& sheet, int combo) { return PageControl<QComboBox>(sheet, combo)->currentText(); }
    static QStringList Items(QDialog& sheet, int combo) {
        QStringList items;
        auto* box = PageControl<QComboBox>(sheet, combo);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static void SelectPort(QDialog& sheet, int row) {
        auto* list = PageControl<QListWidget>(sheet, kPortList);
        // A real click on the row, so the page handles the port switch as it would a user's.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(SysCommConfigPageTest, Fx2nShowsItsFixedFrameWithOnlyTheBaudRateToChoose) {
    AddPort(1, {0, 1, 3}, {0});
    // Baud code 4 shows 19200. Across these tests code 3 shows 9600 and choosing 115200 stores 7.
    // Codes 0 and 1 have no item, since the list starts at 4800 with ten entries.
    StorePort(0, {4, 8, 2, 0, 0, 1, 9});
    EditAndOk([](QDialog& sheet) {
        EXPECT_EQ(PageControl<QListWidget>(sheet, kPortList)->item(0)->text(), QStringLiteral("PORT1"));
        EXPECT_EQ(Shown(sheet, kProtocol), QStringLiteral("FX2N从站协议"));
        EXPECT_EQ(Shown(sheet, kDataBits), QStringLiteral("7"));
        EXPECT_EQ(Shown(sheet, kStopBits), QStringLiteral("1"));
        EXPECT_EQ(Shown(sheet, kParity), QStringLiteral("偶校验"));
        EXPECT_EQ(Shown(sheet, kBaud), QStringLiteral("19200"));
        for (int combo : {kDataBits, kStopBits, kParity, kStation})
            EXPECT_FALSE(PageControl<QComboBox>(sheet, combo)->isEnabled()) << combo;
        for (int combo : {kBaud, kProtocol, kWorkMode})
            EXPECT_TRUE(PageControl<QComboBox>(sheet, combo)->isEnabled()) << combo;
        EXPECT_EQ(Items(sheet, kBaud).first(), QStringLiteral("4800"));
        EXPECT_EQ(Items(sheet, kBaud).size(), 10);
    });
    // OK writes FX2N's fixed frame over the stored 8 data bits, 2 stop bits and parity 0, and
    // keeps station 9 though its box is disabled.
    EXPECT_EQ(StoredPort(0), (PortBytes{4, 7, 1, 2, 0, 1, 9}));
}

TEST_F(SysCommConfigPageTest, ChangingTheProtocolSetsOrKeepsTheFrame) {
    AddPort(1, {0, 1, 3, 4, 2}, {0});
    const struct {
        PortBytes stored;
        const char16_t* chosen;
        PortBytes written;
        bool frameEnabled, stationEnabled;
    } cases[] = {
        {{5, 7, 1, 2, 0, 1, 3}, u"MODBUS RTU从站协议", {5, 8, 1, 0, 0, 0, 3}, true, true},
        {{5, 6, 2, 1, 0, 3, 3}, u"MODBUS RTU从站协议", {5, 8, 1, 0, 0, 0, 3}, true, true},
        {{5, 6, 2, 1, 0, 0, 3}, u"用户自定义协议", {5, 6, 2, 1, 0, 3, 3}, true, false},
        {{5, 6, 2, 1, 0, 0, 3}, u"Bacnet MS/TP协议", {5, 6, 2, 1, 0, 4, 3}, true, true},
        {{5, 8, 1, 0, 0, 3, 3}, u"FX2N从站协议", {5, 7, 1, 2, 0, 1, 3}, false, false},
    };
    // Protocol codes as written: Modbus RTU 0, FX2N 1, the user-defined protocol 3 and Bacnet 4.
    // Modbus RTU resets any stored frame to 8 data bits, 1 stop bit and parity 0. The user-defined
    // and Bacnet protocols keep the stored 6, 2, 1 frame, and only the user-defined one disables
    // the station.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.chosen).toStdString());
        StorePort(0, c.stored);
        EditAndOk([&c](QDialog& sheet) {
            // The programming-port protocol is never offered.
            EXPECT_EQ(Items(sheet, kProtocol).size(), 4);
            Choose(PageControl<QComboBox>(sheet, kProtocol), QString::fromUtf16(c.chosen));
            EXPECT_EQ(PageControl<QComboBox>(sheet, kDataBits)->isEnabled(), c.frameEnabled);
            EXPECT_EQ(PageControl<QComboBox>(sheet, kParity)->isEnabled(), c.frameEnabled);
            EXPECT_EQ(PageControl<QComboBox>(sheet, kStation)->isEnabled(), c.stationEnabled);
            EXPECT_TRUE(PageControl<QComboBox>(sheet, kBaud)->isEnabled());
        });
        EXPECT_EQ(StoredPort(0), c.written);
    }
}

TEST_F(SysCommConfigPageTest, EachPortKeepsItsEditsWhileSwitching) {
    AddPort(1, {0, 3}, {0});
    AddPort(2, {0, 3}, {2, 1});
    // Both ports start at baud code 3 (9600) and station 1; port 1 stores work mode 2.
    StorePort(0, {3, 8, 1, 0, 0, 0, 1});
    StorePort(1, {3, 8, 1, 0, 2, 0, 1});
    EditAndOk([](QDialog& sheet) {
        Choose(PageControl<QComboBox>(sheet, kBaud), QStringLiteral("115200"));
        SelectPort(sheet, 1);
        EXPECT_EQ(Shown(sheet, kBaud), QStringLiteral("9600"));
        // Port 1 offers modes 2 and 1, listed in that order as RS485 and RS422.
        EXPECT_EQ(Items(sheet, kWorkMode), (QStringList{"RS485", "RS422"}));
        Choose(PageControl<QComboBox>(sheet, kStation), QStringLiteral("3"));
        Choose(PageControl<QComboBox>(sheet, kWorkMode), QStringLiteral("RS422"));
        // Back on port 0 the 115200 chosen before the switch is still shown, with the port's own
        // single work mode.
        SelectPort(sheet, 0);
        EXPECT_EQ(Shown(sheet, kBaud), QStringLiteral("115200"));
        EXPECT_EQ(Items(sheet, kWorkMode), QStringList{"RS232"});
        SelectPort(sheet, 1);
        EXPECT_EQ(Shown(sheet, kStation), QStringLiteral("3"));
        EXPECT_EQ(Shown(sheet, kWorkMode), QStringLiteral("RS422"));
    });
    // Port 0 stores baud code 7 for 115200; port 1 stores work mode 1 for RS422 and station 3.
    EXPECT_EQ(StoredPort(0), (PortBytes{7, 8, 1, 0, 0, 0, 1}));
    EXPECT_EQ(StoredPort(1), (PortBytes{3, 8, 1, 0, 1, 0, 3}));
}

TEST_F(SysCommConfigPageTest, AProtocolThePortDoesNotOfferBecomesTheFirstOffered) {
    // The port offers protocols 3 and 0 in that order, so the stored 4 is shown as 3 and OK writes
    // 3.
    AddPort(1, {3, 0}, {0});
    StorePort(0, {3, 8, 1, 0, 0, 4, 1});
    EditAndOk([](QDialog& sheet) { EXPECT_EQ(Shown(sheet, kProtocol), QStringLiteral("用户自定义协议")); });
    EXPECT_EQ(StoredPort(0)[5], 3);
}

// Work-mode code 2 reads as RS232/RS485 or as RS485 depending on model and build; model 1302
// differs between the two revisions. In every case OK stores back the code as read.
TEST_F(SysCommConfigPageTest, WorkModeTwoReadsByModelAndIsSelectedByCode) {
    const struct {
        int32_t model;
        VariantTraits build;
        uint8_t stored;
        QStringList items;
        const char* shown;
    } cases[] = {
        {1303, VariantTraits::Current(), 2, {"RS232", "RS232/RS485"}, "RS232/RS485"},
        {1303, VariantTraits::Current(), 0, {"RS232", "RS232/RS485"}, "RS232"},
        {1310, VariantTraits::Current(), 2, {"RS232", "RS485"}, "RS485"},
        {1302, VariantTraits::Revision201908(), 2, {"RS232", "RS232/RS485"}, "RS232/RS485"},
        {1302, VariantTraits::Revision201906(), 2, {"RS232", "RS485"}, "RS485"},
        {1301, VariantTraits::Revision201906(), 2, {"RS232", "RS232/RS485"}, "RS232/RS485"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " mode " << int{c.stored});
        // Ports from the previous case are removed before the model changes, so each case has
        // exactly one port.
        m_project.GetConfigCollection().HardwareConfig.SerialPorts.RemoveAll();
        SetModel(c.model);
        AddPort(1, {0}, {0, 2});
        StorePort(0, {3, 8, 1, 0, c.stored, 0, 1});
        ASSERT_EQ(RunSheet(
                      SystemConfigPageId::SerialPorts,
                      [&c](QDialog& sheet) {
                          EXPECT_EQ(Items(sheet, kWorkMode), c.items);
                          EXPECT_EQ(Shown(sheet, kWorkMode), QString::fromLatin1(c.shown));
                          Click(sheet, IDOK);
                      },
                      c.build),
                  IDOK);
        EXPECT_EQ(StoredPort(0)[4], c.stored);
    }
}

TEST_F(SysCommConfigPageTest, AValueNoItemShowsIsKept) {
    const struct {
        const char* what;
        std::vector<int> protocols;
        PortBytes stored;
        int combo;
    } cases[] = {
        {"1200 baud", {0}, {0, 8, 1, 0, 0, 0, 1}, kBaud},
        {"2400 baud", {3}, {1, 8, 1, 0, 0, 3, 1}, kBaud},
        {"9 data bits", {0}, {3, 9, 1, 0, 0, 0, 1}, kDataBits},
        {"4 data bits", {3}, {3, 4, 1, 0, 0, 3, 1}, kDataBits},
        {"no protocol offered", {}, {3, 8, 1, 0, 0, 3, 1}, kProtocol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_project.GetConfigCollection().HardwareConfig.SerialPorts.RemoveAll();
        // The case's protocols are copied over the start of AvailableProtocol, nothing in the
        // empty case.
        CSerialPortConfig& port = AddPort(1, {}, {0});
        std::copy(c.protocols.begin(), c.protocols.end(), port.AvailableProtocol.begin());
        StorePort(0, c.stored);
        EditAndOk([&c](QDialog& sheet) {
            // Index -1 means no item matches the stored value. Choosing RS232, the work mode
            // stored as 0 in every case, must not make OK write a replacement for the unshown
            // value.
            EXPECT_EQ(PageControl<QComboBox>(sheet, c.combo)->currentIndex(), -1);
            Choose(PageControl<QComboBox>(sheet, kWorkMode), QStringLiteral("RS232"));
        });
        EXPECT_EQ(StoredPort(0), c.stored);
    }
}

TEST_F(SysCommConfigPageTest, AModelWithoutSerialPortsShowsAnEmptyPage) {
    // With no port declared, the list and protocol box stay empty and port 0's bytes read back as
    // zero after OK.
    EditAndOk([](QDialog& sheet) {
        EXPECT_EQ(PageControl<QListWidget>(sheet, kPortList)->count(), 0);
        EXPECT_EQ(PageControl<QComboBox>(sheet, kProtocol)->count(), 0);
    });
    EXPECT_EQ(StoredPort(0), (PortBytes{}));
}

} // namespace
