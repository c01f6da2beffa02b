#pragma once
#include "comm/CPlcMonitor.h"
#include "comm/UserDataElement.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The values the simulated PLC holds for the data tools: every element a value of its own, C200 holding -5.
plcsim::PlcState PlcWithData();
// The line of an element of PlcWithData() as the data file holds it.
QByteArray ExpectedLine(UserDataArea area, int number);

// A project on the shipped model QX3-32MT-E with the factory retentive ranges, the simulated PLC of the test
// parameter's link with PlcWithData(), Pelmira's texts, every prompt scripted and every link call on the GUI
// thread a failure.
class PlcDataTest : public PelmiraDialogTest, public ::testing::WithParamInterface<SimulatedPlcLink::Kind> {
protected:
    PlcDataTest();
    void SetUp() override;

    // The path of a file in the test's own folder.
    QString FilePath(const QString& name) const { return m_files.filePath(name); }
    QByteArray ReadFile(const QString& path) const;
    // Texts of the message boxes shown so far.
    QStringList Messages() const;
    QString Text(int id) { return m_resources.LoadString(id); }
    // Fills the ten range edits of a tool dialog (ids in M, S, C16, C32, D order) and presses OK.
    static void EnterRanges(QDialog& dialog, const std::array<int, 10>& ids, const QStringList& texts);
    static bool WaitFor(const std::function<bool()>& condition);
    // Modbus requests of the function in the simulator's log, in order.
    QList<plcsim::LoggedRequest> ModbusRequests(int function);
    // The value of a register, 32-bit counter or coil by wire address.
    uint16_t Register(int wireAddress);
    int32_t Counter32(int wireAddress);
    bool Coil(int wireAddress);

    SimulatedPlcLink link;
    CProjectManager project;
    ProjectManagerScope current{&project};
    GuiThreadLinkCheck noLinkCallOnGui;
    CPlcMonitor* monitor;

private:
    QTemporaryDir m_files;
};
