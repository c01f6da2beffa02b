#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CMainFrame;

// The project the roads of renames start from, or the one a user makes fresh with the names a change left: a user
// table naming X0 START_A, X1 STOP_A and Y0 PUMP_RUNNING_LAMP_OUT; the main program, which uses START_A and calls
// the three subroutines PUMPS (P0), MIXER (P1) and GUARD (P2, locked with kGuardPassword); MIXER and GUARD use
// START_A and call PUMPS too. Every operand holds the text the display mode shows, as the ladder window leaves what
// the user typed.
struct RenameScene {
    static inline const QString kGuardPassword = QStringLiteral("7391");

    // The address of START_A's row; empty for no such row.
    QString startAddress = QStringLiteral("X0");
    QString startName = QStringLiteral("START_A");
    // The address the networks' first contacts use, which START_A names.
    QString startUse = QStringLiteral("X0");
    // More rows of the user table after its three, as address and symbol.
    QList<QPair<QString, QString>> moreRows;
    // PUMPS: its unit type (-1 for no such unit), label, name and interrupt period.
    int pumpsType = 1;
    QString pumpsLabel = QStringLiteral("P0");
    QString pumpsName = QStringLiteral("PUMPS");
    qint32 pumpsPeriod = 0;
    // What the calls of PUMPS are typed as.
    QString call = QStringLiteral("P0");
    // Networks of the main program after its four.
    QStringList moreMainRungs;

    // Puts the scene into the new project open in the frame, which shows operands in the display mode it will keep.
    void Fill(CMainFrame& frame) const;
    // The tree's entry of PUMPS.
    QString PumpsEntry() const { return pumpsLabel + u':' + pumpsName; }
};

// The operand texts of every unit of the frame's project, the units in label order: "P1 2.3.1 START_A" is the first
// operand of element 3 of network 2 of P1.
QStringList OperandTexts(CMainFrame& frame);
