#pragma once
#include "comm/dialogs/CStatusGridCtrl.h"
#include "tests/comm/dialogs/WatchProject.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>

// A watch grid, shown offscreen and driven with key and mouse events, over the first watch table of a project
// on the shipped model QX3-32MT-E (X and Y octal and coils, M coils, T and C coils and holding registers, D
// holding registers), with a user symbol table and the fake monitor.
class WatchGridTest : public PelmiraDialogTest {
protected:
    WatchGridTest();
    void SetUp() override;

    // Replaces the cell's text as a user does: F2, the text, Enter.
    void Type(int row, int column, const QString& text);
    // Picks an option of a choice cell with the arrow keys.
    void Choose(int row, int column, const QString& option);
    // Moves a list to the option with the arrow keys.
    static void PickWithKeys(QComboBox* combo, const QString& option);
    void ClickSetValue(int row);
    QString Text(int row, int column) const;
    QColor TextColour(int row, int column) const;
    bool IsButton(int row) const;
    bool IsChoice(int row, int column) const;
    // The addresses of the table's nodes, in order.
    QStringList NodeAddresses() const;
    // Appends rows and types an address into each.
    void AddRows(const QStringList& addresses);

    FakeWatchMonitor* monitor;
    CProjectManager project;
    ProjectManagerScope current{&project};
    CAddrMonitorTable* table = nullptr;
    std::unique_ptr<CStatusGridCtrl> grid;
};
