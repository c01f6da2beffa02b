/*
 * Fixture helpers that put an in-memory project under CSystemConfigSheet and drive the shown sheet
 * through real mouse and key events. Model, port counts, areas and serial ports go into the
 * project before RunSheet builds the sheet, so a test sets them first. RunSheet registers the
 * driving callback and then blocks in DoModal. The page helpers find controls by object name
 * inside the shown dialog.
 */
#include "tests/config/pages/ConfigSheetTest.h"

#include "project/base/CXmlNodeWrapper.h"

#include <QAbstractItemView>
#include <pugixml.hpp>

// Every test starts on model 1010 with no CAN or Ethernet ports and the default system
// configuration block.
ConfigSheetTest::ConfigSheetTest() {
    SetModel(1010);
    m_project.GetSystemConfig().InitDefaultSystemConfig();
}

void ConfigSheetTest::SetModel(int32_t id, int can, int eth) {
    m_model.ID = id;
    m_project.SetCurrentModel(&m_model);
    CHardwareConfig& hardware = m_project.GetConfigCollection().HardwareConfig;
    hardware.CAN = can;
    hardware.ETH = eth;
    SetAreas({{"M", 0, 7999}, {"S", 0, 4095}, {"C", 0, 255}, {"D", 0, 7999}});
}

void ConfigSheetTest::SetAreas(std::initializer_list<AreaRange> areas) {
    QString xml = QStringLiteral("<AddrTypeTable>");
    int id = 0;
    for (const AreaRange& area : areas) {
        // Each area becomes one decimal, 16-bit AddrType, with consecutive IDs from 0 in the order
        // given.
        xml += QStringLiteral("<AddrType ID=\"%1\" Prefix=\"%2\"><MasterAddr NumSys=\"10\" MinValue=\"%3\" "
                              "MaxValue=\"%4\" AddrWidth=\"16\"/></AddrType>")
                   .arg(id++)
                   .arg(QLatin1String(area.prefix))
                   .arg(area.min)
                   .arg(area.max);
    }
    xml += QStringLiteral("</AddrTypeTable>");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.toUtf8().constData()));
    ASSERT_TRUE(m_project.GetConfigCollection().AddrTypeTable.LoadAddrTypes(CXmlNodeWrapper(document.first_child())));
}

CSerialPortConfig& ConfigSheetTest::AddPort(int id, std::initializer_list<int> protocols,
                                            std::initializer_list<int> workModes) {
    auto port = std::make_unique<CSerialPortConfig>();
    port->ID = id;
    // std::copy does no bounds check, so the lists must not be longer than the port's fixed
    // arrays.
    std::copy(protocols.begin(), protocols.end(), port->AvailableProtocol.begin());
    std::copy(workModes.begin(), workModes.end(), port->AvailableWorkMode.begin());
    // Taken before the move. The port lives on the heap, so the reference refers to the object the
    // collection now owns.
    CSerialPortConfig& added = *port;
    m_project.GetConfigCollection().HardwareConfig.SerialPorts.Add(std::move(port));
    return added;
}

QByteArray ConfigSheetTest::BlockHex(std::size_t offset, std::size_t length) {
    // subspan needs offset + length to lie within the block.
    const auto bytes = Block().Bytes().subspan(offset, length);
    // toHex with a blank separator gives pairs such as "0a ff".
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(length)).toHex(' ');
}

int ConfigSheetTest::RunSheet(int startPageId, const std::function<void(QDialog&)>& drive, ConfigPageRules rules) {
    CSystemConfigSheet sheet(m_resources, m_project, std::move(rules));
    sheet.SetStartPageId(startPageId);
    // Registered before DoModal, because DoModal does not return until the dialog closes; `drive`
    // has to close it.
    m_prompts.DriveDialog([&drive](QDialog& dialog) { drive(dialog); });
    return sheet.DoModal();
}

QWidget& ConfigSheetTest::CurrentPage(QDialog& sheet) {
    auto* stack = sheet.findChild<QStackedWidget*>(QStringLiteral("pageStack"));
    EXPECT_NE(stack, nullptr);
    return *stack->currentWidget();
}

QListWidget& ConfigSheetTest::PageList(QDialog& sheet) {
    auto* list = sheet.findChild<QListWidget*>(QStringLiteral("pageList"));
    EXPECT_NE(list, nullptr);
    return *list;
}

void ConfigSheetTest::ClickPage(QDialog& sheet, int index) {
    QListWidget& list = PageList(sheet);
    // Clicks the centre of the item's rectangle in the list viewport, as a user would.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
}

void ConfigSheetTest::Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // The popup is opened first so the list view has item geometry to click on.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(combo->currentIndex(), index) << text.toStdString();
}

void ConfigSheetTest::Retype(QLineEdit* edit, const QString& text) {
    // Selecting, deleting and typing go through the edit's key handling rather than setText.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
