/*
 * Drives the CAN page of the configuration sheet and checks the 24-byte CAN record at block offset
 * 342. The record starts with a marker byte and a port count, followed by port records 10 bytes
 * apart. Each port record holds a 16-bit baud rate, a filter mode byte, a 32-bit acceptance code
 * and a 32-bit mask, all little endian. Each port record is 11 bytes long, so port 0's mask top
 * byte is also port 1's baud low byte, and whichever port is written last wins. A record without
 * kRecordMarker counts as never written and opens with default values.
 */
#include "config/SystemConfigPageId.h"
#include "config/model/CanSettings.h"
#include "tests/config/pages/ConfigSheetTest.h"

#include <QApplication>
#include <QClipboard>
#include <QTabBar>

namespace {

// Control ids on each port tab: baud combo, filter combo, and the code and mask edits.
constexpr int kBaud = 1050;
constexpr int kFilter = 1054;
constexpr int kCode = 1301;
constexpr int kMask = 1250;
constexpr std::size_t kCanRecord = 342;

class CanConfigPageTest : public ConfigSheetTest {
protected:
    // The page holds one tab per CAN port in a bar named pageTabs.
    static QTabBar& Tabs(QDialog& sheet) { return *CurrentPage(sheet).findChild<QTabBar*>(QStringLiteral("pageTabs")); }
    // A control of the port tab shown.
    template <class T> static T* TabControl(QDialog& sheet, int id) {
        // Each tab is a page of pageStack, and controls are named "c" plus their id, so lookups
        // stay inside the tab shown.
        auto* tab = CurrentPage(sheet).findChild<QStackedWidget*>(QStringLiteral("pageStack"))->currentWidget();
        return tab->findChild<T*>(QStringLiteral("c%1").arg(id));
    }
    static void ClickTab(QDialog& sheet, int index) {
        QTest::mouseClick(&Tabs(sheet), Qt::LeftButton, {}, Tabs(sheet).tabRect(index).center());
    }
    // Fills the CAN record with a pattern, then sets the ports as the page writes them (marker 2 and count);
    // without the marker as a record the page never wrote.
    void StoreRecord(std::initializer_list<CanPort> ports, bool written = true) {
        // The 0xAA fill marks the bytes the page should leave alone.
        Block().Fill(kCanRecord, 24, 0xAA);
        CanSettings settings = CanSettings::Load(Block());
        if (written) {
            settings.SetMarker(CanSettings::kRecordMarker);
            settings.SetPortCount(static_cast<uint8_t>(ports.size()));
        }
        int index = 0;
        for (const CanPort& port : ports)
            settings.SetPort(index++, port);
        settings.Store(Block());
    }
    QByteArray RecordHex() { return BlockHex(kCanRecord, 24); }
    // Runs the sheet on the CAN page, then presses OK if drive left it open, and returns the
    // result.
    int RunCanPage(const std::function<void(QDialog&)>& drive) {
        return RunSheet(SystemConfigPageId::Can, [&drive](QDialog& sheet) {
            drive(sheet);
            if (sheet.isVisible())
                Click(sheet, IDOK);
        });
    }
};

TEST_F(CanConfigPageTest, OnePortWritesMarkerCountAndItsRecordOnly) {
    SetModel(1010, 1);
    StoreRecord({{500, 0, 0, 0xFFFFFFFF}});
    ASSERT_EQ(RunCanPage([](QDialog& sheet) {
                  ASSERT_EQ(Tabs(sheet).count(), 1);
                  EXPECT_EQ(Tabs(sheet).tabText(0), QStringLiteral("CAN1"));
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kBaud)->currentText(), QStringLiteral("500K"));
                  // 250 is 0x00FA, and 双滤波 stores filter mode 1.
                  Choose(TabControl<QComboBox>(sheet, kBaud), QStringLiteral("250K"));
                  Choose(TabControl<QComboBox>(sheet, kFilter), QStringLiteral("双滤波"));
                  auto* code = TabControl<QLineEdit>(sheet, kCode);
                  code->selectAll();
                  // Typing replaces the selection, so the code becomes 0x1A2B and is stored as 2b
                  // 1a 00 00.
                  QTest::keyClicks(code, QStringLiteral("1a2B"));
                  // Enter inside the tab does not press the sheet's OK.
                  QTest::keyClick(code, Qt::Key_Return);
                  EXPECT_TRUE(sheet.isVisible());
              }),
              IDOK);
    // With one port, the mask and every byte from 13 on keep their values, so nothing of port 1 is
    // written.
    EXPECT_EQ(RecordHex(), QByteArray("02 01 fa 00 01 2b 1a 00 00 ff ff ff ff aa aa aa aa aa aa aa aa aa aa aa"));
    EXPECT_TRUE(m_project.IsModified());
}

TEST_F(CanConfigPageTest, StoredFiltersShowAndSurviveOk) {
    SetModel(1010, 1);
    // The code and mask show as eight upper-case hex digits.
    StoreRecord({{1000, 1, 0x12345678, 0x0000FFFF}});
    const QByteArray before = RecordHex();
    ASSERT_EQ(RunCanPage([](QDialog& sheet) {
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kBaud)->currentText(), QStringLiteral("1000K"));
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kFilter)->currentText(), QStringLiteral("双滤波"));
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kCode)->text(), QStringLiteral("12345678"));
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kMask)->text(), QStringLiteral("0000FFFF"));
              }),
              IDOK);
    // Unchanged controls write back the same bytes.
    EXPECT_EQ(RecordHex(), before);
}

TEST_F(CanConfigPageTest, WithTwoPortsTheSecondIsWrittenLast) {
    SetModel(1010, 3); // counts as two
    StoreRecord({{100, 0, 0x01020304, 0x11223344}});
    CanSettings second = CanSettings::Load(Block());
    // Port 1 writes 20 into byte 12, so port 0's mask reads 0x14223344.
    second.SetPort(1, {20, 1, 0xA0B0C0D0, 0x55667788});
    second.SetPortCount(2);
    second.Store(Block());
    ASSERT_EQ(RunCanPage([](QDialog& sheet) {
                  ASSERT_EQ(Tabs(sheet).count(), 2);
                  EXPECT_EQ(Tabs(sheet).tabText(1), QStringLiteral("CAN2"));
                  // The first mask's top byte is the second port's baud low byte.
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kMask)->text(), QStringLiteral("14223344"));
                  ClickTab(sheet, 1);
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kBaud)->currentText(), QStringLiteral("20K"));
                  // 40 is 0x28, so after OK port 0's mask top byte becomes 0x28 as well.
                  Choose(TabControl<QComboBox>(sheet, kBaud), QStringLiteral("40K"));
              }),
              IDOK);
    const CanSettings written = CanSettings::Load(Block());
    EXPECT_EQ(written.Marker(), 2);
    EXPECT_EQ(written.PortCount(), 2);
    EXPECT_EQ(BlockHex(kCanRecord + 12, 12), QByteArray("28 00 01 d0 c0 b0 a0 88 77 66 55 aa"));
    EXPECT_EQ(written.Port(0).acceptanceCode, 0x01020304u);
    EXPECT_EQ(written.Port(0).acceptanceMask, 0x28223344u);
}

TEST_F(CanConfigPageTest, ARecordThePageNeverWroteStartsWithAFilterAcceptingEverything) {
    SetModel(1010, 2);
    // The zero fill leaves marker 0, so the page ignores the bytes and shows defaults; 80K is
    // 0x50, written at byte 2 and again at byte 12 over the first mask.
    Block().Fill(kCanRecord, 24, 0);
    ASSERT_EQ(RunCanPage([](QDialog& sheet) {
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kBaud)->currentText(), QStringLiteral("80K"));
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kFilter)->currentText(), QStringLiteral("单滤波"));
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kCode)->text(), QStringLiteral("00000000"));
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kMask)->text(), QStringLiteral("FFFFFFFF"));
              }),
              IDOK);
    // The second port's baud rate is written over the first mask's top byte.
    EXPECT_EQ(RecordHex(), QByteArray("02 02 50 00 00 00 00 00 00 ff ff ff 50 00 00 00 00 00 00 ff ff ff ff 00"));
}

TEST_F(CanConfigPageTest, AModelWithASecondPortNowStartsItsRecordAfresh) {
    SetModel(1010, 2);
    // Marker 2 with a count of 1: port 0 keeps its stored values, and port 1 starts from the
    // default filter.
    StoreRecord({{500, 1, 0x12345678, 0x0000FFFF}});
    ASSERT_EQ(RunCanPage([](QDialog& sheet) {
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kCode)->text(), QStringLiteral("12345678"));
                  ClickTab(sheet, 1);
                  EXPECT_EQ(TabControl<QComboBox>(sheet, kFilter)->currentText(), QStringLiteral("单滤波"));
                  EXPECT_EQ(TabControl<QLineEdit>(sheet, kMask)->text(), QStringLiteral("FFFFFFFF"));
              }),
              IDOK);
    // After OK, port 1 stores the default mask.
    EXPECT_EQ(CanSettings::Load(Block()).Port(1).acceptanceMask, 0xFFFFFFFFu);
}

TEST_F(CanConfigPageTest, HexEditsRefuseWhatIsNoNumberOfUpToEightDigits) {
    SetModel(1010, 1);
    // How each case changes the code edit: replace all text, type at the end, paste over all text,
    // or delete all text.
    enum Action { Replace, Append, Paste, Erase };
    const struct {
        const char* start;
        Action action;
        const char* input;
        const char* shown;
        uint32_t stored;
    } cases[] = {
        {"00001234", Replace, "G", "00001234", 0x1234},    {"00001234", Replace, "fe", "fe", 0xFE},
        {"12345678", Append, "9", "12345678", 0x12345678}, {"0000ABCD", Paste, "0x1F", "0x1F", 0x1F},
        {"0000ABCD", Paste, "1F 2", "0000ABCD", 0xABCD},   {"0000ABCD", Erase, "", "", 0},
    };
    // Refused input leaves the text as it was: G is no hex digit, a ninth digit is too long, and
    // "1F 2" holds a space; "0x1F" is accepted, and an emptied edit stores 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.input);
        // Each case stores a fresh record whose acceptance code is the start value.
        StoreRecord({{80, 0, QByteArray(c.start).toUInt(nullptr, 16), 0}});
        ASSERT_EQ(RunCanPage([&c](QDialog& sheet) {
                      auto* code = TabControl<QLineEdit>(sheet, kCode);
                      ASSERT_EQ(code->text(), QString::fromLatin1(c.start));
                      if (c.action == Replace || c.action == Append) {
                          if (c.action == Replace)
                              code->selectAll();
                          else
                              code->end(false);
                          QTest::keyClicks(code, QString::fromLatin1(c.input));
                      } else if (c.action == Paste) {
                          QApplication::clipboard()->setText(QString::fromLatin1(c.input));
                          code->selectAll();
                          QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
                      } else {
                          code->selectAll();
                          QTest::keyClick(code, Qt::Key_Delete);
                      }
                      EXPECT_EQ(code->text(), QString::fromLatin1(c.shown));
                  }),
                  IDOK);
        // The stored code follows the shown text, or keeps the start value when the input was
        // refused.
        EXPECT_EQ(CanSettings::Load(Block()).Port(0).acceptanceCode, c.stored);
    }
}

} // namespace
