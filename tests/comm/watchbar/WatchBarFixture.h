#pragma once
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "comm/watchbar/CWaveFormView.h"
#include "project/CAddrMonitorTable.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/comm/dialogs/WatchProject.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QStringList>
#include <memory>

// A watch bar shown offscreen over a project on the shipped model QX3-32MT-E, with the fake monitor running
// and a fake clock that stands still until a test advances it.
class WatchBarTest : public PelmiraDialogTest {
protected:
    // D registers are holding registers from Modbus address 1.
    static constexpr uint16_t kD0 = 1;

    WatchBarTest();
    void SetUp() override;

    CAddrMonitorTable& Table(int index);
    // Appends nodes with these addresses (16-bit signed) to the watch table.
    void Store(int table, const QStringList& addresses);
    // The monitor's value of a D register.
    void SetD(uint16_t number, uint32_t value) { monitor->SetValue(16, uint16_t(kD0 + number), 4, 1, value); }
    // The address column of the grid, row by row.
    QStringList RowAddresses(int grid) const;
    int Rows(int grid) const { return bar->Grid(grid)->model()->rowCount(); }
    // Clicks the tab as a user does.
    void ClickTab(int index);
    // Selects one row of the grid with a click on its first cell.
    void ClickRow(int grid, int row);
    // Paints the bar until the oscilloscope's slider has placed its thumbs.
    void WaitForSlider();
    CWaveFormView& View() const { return *bar->WaveFormView(); }

    FakeClock clock{1000};
    CProjectManager project;
    FakeWatchMonitor* monitor;
    ProjectManagerScope current{&project};
    std::unique_ptr<CWatchBar> bar;
};
