#pragma once
#include "config/CSystemConfigSheet.h"
#include "project/CDeviceType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <functional>
#include <initializer_list>

// The system configuration sheet over an in-memory project: a model with the id, CAN and Ethernet counts,
// serial ports and element areas a test gives it, and a configuration block with the factory defaults.
class ConfigSheetTest : public PelmiraDialogTest {
protected:
    struct AreaRange {
        const char* prefix;
        int min;
        int max;
    };

    ConfigSheetTest();

    // The model: its id and port counts; M, S, C and D with the ranges of the shipped models.
    void SetModel(int32_t id, int can = 0, int eth = 0);
    // Replaces the model's element areas.
    void SetAreas(std::initializer_list<AreaRange> areas);
    // Adds a serial port description with its offered protocols and work modes and factory settings.
    CSerialPortConfig& AddPort(int id, std::initializer_list<int> protocols, std::initializer_list<int> workModes);

    SystemConfigBlock& Block() { return m_project.GetSystemConfig().Block(); }
    // Bytes of the block, as hexadecimal pairs separated by blanks.
    QByteArray BlockHex(std::size_t offset, std::size_t length);

    // Runs the sheet opened on the page, handing the shown dialog to `drive`; IDOK or IDCANCEL.
    int RunSheet(int startPageId, const std::function<void(QDialog&)>& drive, ConfigPageRules rules = {});

    // The page shown, and a control of it.
    static QWidget& CurrentPage(QDialog& sheet);
    template <class T> static T* PageControl(QDialog& sheet, int id) {
        T* control = CurrentPage(sheet).findChild<T*>(QStringLiteral("c%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static QListWidget& PageList(QDialog& sheet);
    // Clicks the page's line in the list of pages.
    static void ClickPage(QDialog& sheet, int index);
    // Picks an item of a combo from its drop-down list with the mouse.
    static void Choose(QComboBox* combo, const QString& text);
    // Replaces an edit's text by typing.
    static void Retype(QLineEdit* edit, const QString& text);

    CProjectManager m_project;
    CDeviceType m_model;
    ProjectManagerScope m_current{&m_project};
};
