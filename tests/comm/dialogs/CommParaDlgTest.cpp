/*
 * Drives the connection-parameters dialog with key and mouse events and checks what it shows and
 * what it writes to "comm.config". Each test runs the dialog modally through Run, with a callback
 * that m_prompts runs against the dialog during DoModal. Message-box answers are queued with
 * AnswerMessageBox before the run, and the prompts that were shown are read afterwards. The
 * settings file lives in the fixture's CommConfigFolder: Save writes a starting file and Saved
 * reads back what OK stored. Controls are found by the numeric ids below, which Click and Control
 * both take.
 */
#include "comm/dialogs/CCommParaDlg.h"
#include "tests/comm/CommConfigFolder.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Dialog control ids passed to Control<T> and Click. The serial ids form one group and kIp through
// kEthernetStation the other in EachConnectionTypeEnablesItsOwnControls.
constexpr int kComPort = 1049, kBaudRate = 1050, kDataBits = 1051, kParity = 1052, kStopBits = 1053, kStation = 1057,
              kTimeOut = 1339, kUsb = 1311, kSerial = 1312, kEthernet = 1313, kIp = 1293, kGateway = 1294, kMask = 1295,
              kTcpPort = 1332, kEthernetStation = 1250;

// The port list given to the dialog: its combo shows these entries, the first one by default.
const QStringList kPorts{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};

// The connection dialog on the built Pelmira, driven with key and mouse events, in a program folder of its own.
class CommParaDlgTest : public PelmiraDialogTest {
protected:
    // Runs the dialog with `drive` acting on it; the dialog's result.
    int Run(const std::function<void(QDialog&)>& drive) {
        CCommParaDlg dialog(m_resources, nullptr, kPorts);
        // The callback is registered before DoModal, which blocks until the dialog ends; the
        // dialog's result is what DoModal returns.
        m_prompts.DriveDialog(drive);
        return dialog.DoModal();
    }

    // Replaces the text as a user does: select all, then type.
    static void Type(QWidget* edit, const QString& text) {
        // Ctrl+A selects everything and Backspace removes it. keyClicks then types one key at a
        // time, so the control's own key filtering applies, as the gateway and port cases show.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static QString Shown(QDialog& dialog, int comboId) { return Control<QComboBox>(dialog, comboId)->currentText(); }

    CCommConfig Saved() const {
        CCommConfig saved;
        // EXPECT rather than ASSERT: gtest's ASSERT returns from the function, so it can only be
        // used in a function returning void, as Save does.
        EXPECT_TRUE(saved.ReadCommConfig(m_folder.ConfigPath()));
        return saved;
    }
    void Save(const CCommConfig& settings) const { ASSERT_TRUE(WriteCommConfig(settings, m_folder.ConfigPath())); }

    CommConfigFolder m_folder;
};

} // namespace

TEST_F(CommParaDlgTest, TimeOutOutsideTheRangeOrMissingIsRefusedAndNothingIsWritten) {
    const struct {
        const char* typed;
        int message;
    } cases[] = {{"999", 844}, {"10001", 844}, {"", 845}, {"abc", 844}};
    for (const auto& c : cases) {
        // Queued before the run, because the message box opens inside the callback when OK is
        // clicked.
        m_prompts.AnswerMessageBox(IDOK);
        bool stayedOpen = false;
        const int result = Run([&](QDialog& dialog) {
            Type(Control<QLineEdit>(dialog, kTimeOut), QString::fromLatin1(c.typed));
            Click(dialog, IDOK);
            // Read straight after OK: a refused value leaves the dialog open, and Cancel then
            // closes it so that DoModal returns.
            stayedOpen = dialog.isVisible();
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL) << c.typed;
        EXPECT_TRUE(stayedOpen) << c.typed;
        EXPECT_EQ(m_prompts.Shown().last().text, m_resources.LoadString(c.message)) << c.typed;
        EXPECT_FALSE(m_prompts.Shown().last().text.isEmpty()) << c.typed;
        // A refused value writes no file at all.
        EXPECT_FALSE(m_folder.ConfigExists()) << c.typed;
    }
}

TEST_F(CommParaDlgTest, TimeOutBoundsAreAccepted) {
    // Both ends of the range are accepted and stored exactly as typed.
    for (const char* typed : {"1000", "10000"}) {
        const int result = Run([&](QDialog& dialog) {
            Type(Control<QLineEdit>(dialog, kTimeOut), QString::fromLatin1(typed));
            Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK) << typed;
        EXPECT_EQ(Saved().TimeOut, QByteArray(typed).toInt()) << typed;
    }
}

TEST_F(CommParaDlgTest, EachConnectionTypeEnablesItsOwnControls) {
    const struct {
        int radio;
        qint32 type;
        bool serial, ethernet;
    } cases[] = {
        {kSerial, CCommConfig::kSerial, true, false},
        {kEthernet, CCommConfig::kEthernet, false, true},
        {kUsb, CCommConfig::kUsb, false, false},
    };
    const int serialGroup[] = {kComPort, kBaudRate, kDataBits, kStopBits, kParity, kStation};
    const int ethernetGroup[] = {kIp, kMask, kGateway, kTcpPort, kEthernetStation};
    // Clicking a radio checks only that radio. The serial group is enabled only for serial, the
    // Ethernet group only for Ethernet, and neither for USB; the time-out field is enabled for all
    // three. OK stores the chosen type.
    for (const auto& c : cases) {
        const int result = Run([&](QDialog& dialog) {
            Click(dialog, c.radio);
            for (int radio : {kUsb, kSerial, kEthernet})
                EXPECT_EQ(Control<QRadioButton>(dialog, radio)->isChecked(), radio == c.radio) << c.radio;
            for (int id : serialGroup)
                EXPECT_EQ(Control<QWidget>(dialog, id)->isEnabled(), c.serial) << c.radio << " control " << id;
            for (int id : ethernetGroup)
                EXPECT_EQ(Control<QWidget>(dialog, id)->isEnabled(), c.ethernet) << c.radio << " control " << id;
            EXPECT_TRUE(Control<QWidget>(dialog, kTimeOut)->isEnabled()) << c.radio;
            Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Saved().ConnectionType, c.type);
    }
}

// Keys move through each list from the item shown: End picks the last item, Up and Down move one
// step. The station list starts at 1, so Home and then two Downs give 3. Return in the time-out
// field ends the dialog with IDOK, as OK would.
TEST_F(CommParaDlgTest, SerialSettingsChosenWithKeysAreWritten) {
    const int result = Run([](QDialog& dialog) {
        Click(dialog, kSerial);
        Type(Control<QComboBox>(dialog, kComPort)->lineEdit(), QStringLiteral("/dev/pts/7"));
        QTest::keyClick(Control<QComboBox>(dialog, kBaudRate), Qt::Key_End);  // 187500
        QTest::keyClick(Control<QComboBox>(dialog, kDataBits), Qt::Key_Up);   // 7
        QTest::keyClick(Control<QComboBox>(dialog, kParity), Qt::Key_End);    // even
        QTest::keyClick(Control<QComboBox>(dialog, kStopBits), Qt::Key_Down); // 1.5
        auto* station = Control<QComboBox>(dialog, kStation);
        QTest::keyClick(station, Qt::Key_Home);
        QTest::keyClick(station, Qt::Key_Down);
        QTest::keyClick(station, Qt::Key_Down); // 3
        Type(Control<QLineEdit>(dialog, kTimeOut), QStringLiteral("3500"));
        QTest::keyClick(Control<QLineEdit>(dialog, kTimeOut), Qt::Key_Return);
    });
    ASSERT_EQ(result, IDOK);
    const CCommConfig saved = Saved();
    EXPECT_EQ(saved.ConnectionType, CCommConfig::kSerial);
    EXPECT_EQ(saved.ComPortName, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(saved.BaudRate, 187500);
    EXPECT_EQ(saved.DataBits, 7);
    // Even parity is saved as index 2, and 1.5 stop bits as index 1.
    EXPECT_EQ(saved.ParityIndex, 2);
    EXPECT_EQ(saved.StopBitIndex, 1);
    EXPECT_EQ(saved.Station, 3);
    EXPECT_EQ(saved.TimeOut, 3500);
}

TEST_F(CommParaDlgTest, EthernetSettingsTypedAreWritten) {
    const int result = Run([](QDialog& dialog) {
        Click(dialog, kEthernet);
        Type(Control<QLineEdit>(dialog, kIp), QStringLiteral("127.0.0.1"));
        Type(Control<QLineEdit>(dialog, kMask), QStringLiteral("255.255.0.0"));
        Type(Control<QLineEdit>(dialog, kGateway), QStringLiteral("127.0.300.1")); // "3" "0" and then no "0"
        Type(Control<QSpinBox>(dialog, kTcpPort), QStringLiteral("1502"));
        Type(Control<QSpinBox>(dialog, kEthernetStation), QStringLiteral("7"));
        Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    const CCommConfig saved = Saved();
    EXPECT_EQ(saved.ConnectionType, CCommConfig::kEthernet);
    EXPECT_EQ(saved.IpAddress, 0x7F000001u);
    EXPECT_EQ(saved.SubnetMask, 0xFFFF0000u);
    EXPECT_EQ(saved.Gateway, 0x7F001E01u); // 127.0.30.1
    EXPECT_EQ(saved.TcpPort, 1502);
    EXPECT_EQ(saved.EthernetStation, 7);
    EXPECT_EQ(saved.IpText, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(saved.PortText, QStringLiteral("1502"));
}

TEST_F(CommParaDlgTest, EthernetNumbersCannotLeaveTheirRanges) {
    const int result = Run([](QDialog& dialog) {
        Click(dialog, kEthernet);
        Type(Control<QSpinBox>(dialog, kTcpPort), QStringLiteral("65536"));
        Type(Control<QSpinBox>(dialog, kEthernetStation), QString());
        Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // "65536" loses its last key, which would pass the box's maximum, so 6553 is stored; an
    // emptied station box stores 1.
    EXPECT_EQ(Saved().TcpPort, 6553);
    EXPECT_EQ(Saved().EthernetStation, 1);
}

TEST_F(CommParaDlgTest, CancelAndEscapeLeaveTheFileAsItWas) {
    CCommConfig stored;
    stored.ConnectionType = CCommConfig::kSerial;
    Save(stored);
    // The file's bytes before the runs. After Cancel and after Escape alike they must be
    // unchanged, even though the type and time-out were edited.
    const QByteArray before = m_folder.ReadConfig();
    for (const bool escape : {false, true}) {
        const int result = Run([&](QDialog& dialog) {
            Click(dialog, kEthernet);
            Type(Control<QLineEdit>(dialog, kTimeOut), QStringLiteral("5000"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(m_folder.ReadConfig(), before);
    }
}

// Stored values that the lists do not hold. The port name is kept as typed text, while baud rate,
// stop bits, parity and station show 1200, 1, string 467 and 1. 9 data bits shows 8, and a 500 ms
// time-out shows 1000. OK then stores what is shown.
TEST_F(CommParaDlgTest, StoredValuesWithoutAnItemShowTheFirstOrAreReset) {
    CCommConfig stored;
    stored.ConnectionType = CCommConfig::kSerial;
    stored.ComPortName = QStringLiteral("COM3");
    stored.BaudRate = 12345;
    stored.DataBits = 9;
    stored.StopBitIndex = 5;
    stored.ParityIndex = -1;
    stored.Station = 0;
    stored.TimeOut = 500;
    Save(stored);
    const int result = Run([&](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, kComPort), QStringLiteral("COM3"));
        EXPECT_EQ(Shown(dialog, kBaudRate), QStringLiteral("1200"));
        EXPECT_EQ(Shown(dialog, kDataBits), QStringLiteral("8"));
        EXPECT_EQ(Shown(dialog, kStopBits), QStringLiteral("1"));
        EXPECT_EQ(Shown(dialog, kParity), m_resources.LoadString(467));
        EXPECT_EQ(Shown(dialog, kStation), QStringLiteral("1"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kTimeOut)->text(), QStringLiteral("1000"));
        Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    const CCommConfig saved = Saved();
    EXPECT_EQ(saved.ComPortName, QStringLiteral("COM3"));
    EXPECT_EQ(saved.BaudRate, 1200);
    EXPECT_EQ(saved.DataBits, 8);
    EXPECT_EQ(saved.StopBitIndex, 0);
    EXPECT_EQ(saved.ParityIndex, 0);
    EXPECT_EQ(saved.Station, 1);
    EXPECT_EQ(saved.TimeOut, 1000);
}

TEST_F(CommParaDlgTest, StoredValuesWithAnItemAreShown) {
    CCommConfig stored;
    // ConnectionType is left at its default, which shows the USB radio checked.
    stored.ComPortName = kPorts[1];
    stored.BaudRate = 187500;
    stored.DataBits = 7;
    stored.StopBitIndex = 2;
    stored.ParityIndex = 1;
    stored.Station = 200;
    Save(stored);
    // The callback presses no button; only what the dialog shows is checked.
    Run([&](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, kComPort), kPorts[1]);
        EXPECT_EQ(Shown(dialog, kBaudRate), QStringLiteral("187500"));
        EXPECT_EQ(Shown(dialog, kDataBits), QStringLiteral("7"));
        EXPECT_EQ(Shown(dialog, kStopBits), QStringLiteral("2"));
        EXPECT_EQ(Shown(dialog, kParity), m_resources.LoadString(468));
        EXPECT_EQ(Shown(dialog, kStation), QStringLiteral("200"));
        EXPECT_TRUE(Control<QRadioButton>(dialog, kUsb)->isChecked());
    });
}

TEST_F(CommParaDlgTest, ADamagedFileOpensWithTheDefaults) {
    // Bytes that are not a usable "comm.config": the dialog opens with the defaults below instead
    // of failing.
    m_folder.WriteConfig(QByteArray::fromHex("03000000 03000000 fffeff"));
    Run([&](QDialog& dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, kUsb)->isChecked());
        EXPECT_EQ(Shown(dialog, kComPort), kPorts[0]);
        EXPECT_EQ(Shown(dialog, kBaudRate), QStringLiteral("115200"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kTimeOut)->text(), QStringLiteral("2000"));
        EXPECT_EQ(Shown(dialog, kStation), QStringLiteral("255"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kIp)->text(), QStringLiteral("192.168.100.120"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kMask)->text(), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kGateway)->text(), QStringLiteral("192.168.100.100"));
        EXPECT_EQ(Control<QSpinBox>(dialog, kTcpPort)->value(), 502);
        EXPECT_EQ(Control<QSpinBox>(dialog, kEthernetStation)->value(), 1);
    });
}

// The lists follow the stored settings again when the connection type changes.
TEST_F(CommParaDlgTest, ARadioClickDropsListChangesNotYetSaved) {
    CCommConfig stored;
    stored.ConnectionType = CCommConfig::kSerial;
    stored.BaudRate = 9600;
    Save(stored);
    Run([](QDialog& dialog) {
        // Down moves 9600 to 19200. Clicking Ethernet and then Serial again reloads the lists from
        // the stored file, so the baud rate is back at 9600 and the time-out at the stored default
        // 2000.
        QTest::keyClick(Control<QComboBox>(dialog, kBaudRate), Qt::Key_Down);
        Type(Control<QLineEdit>(dialog, kTimeOut), QStringLiteral("4000"));
        EXPECT_EQ(Shown(dialog, kBaudRate), QStringLiteral("19200"));
        Click(dialog, kEthernet);
        Click(dialog, kSerial);
        EXPECT_EQ(Shown(dialog, kBaudRate), QStringLiteral("9600"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kTimeOut)->text(), QStringLiteral("2000"));
    });
}

TEST_F(CommParaDlgTest, ASettingsFileThatCannotBeWrittenKeepsTheDialogOpen) {
    // A directory where the file should be makes the write fail. Message 847 is shown with an
    // error icon, and the dialog stays open until Cancel.
    ASSERT_TRUE(QDir().mkdir(m_folder.ConfigPath()));
    m_prompts.AnswerMessageBox(IDOK);
    bool stayedOpen = false;
    const int result = Run([&](QDialog& dialog) {
        Click(dialog, IDOK);
        stayedOpen = dialog.isVisible();
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_prompts.Shown().last().text, m_resources.LoadString(847));
    EXPECT_EQ(m_prompts.Shown().last().Icon(), unsigned(MB_ICONERROR));
}

TEST_F(CommParaDlgTest, TheDialogShowsItsTitle) {
    Run([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("通信参数设置"));
        // The grab shows that the dialog renders at more than 200 by 200 pixels.
        const QImage shot = dialog.grab().toImage();
        EXPECT_GT(shot.width(), 200);
        EXPECT_GT(shot.height(), 200);
    });
}

TEST_F(CommParaDlgTest, TheAddressFieldsLookEnabledOnlyForEthernet) {
    Run([](QDialog& dialog) {
        auto* address = Control<QLineEdit>(dialog, kIp);
        // The address field is grabbed disabled (USB is the default type), then enabled for
        // Ethernet, then disabled again. The enabled look must differ, and the last grab must
        // match the first pixel for pixel.
        const QImage usb = address->grab().toImage();
        Click(dialog, kEthernet);
        const QImage ethernet = address->grab().toImage();
        Click(dialog, kUsb);
        EXPECT_NE(usb, ethernet);
        EXPECT_EQ(address->grab().toImage(), usb);
    });
}
