#pragma once
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/RenameScene.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QImage>
#include <functional>
#include <optional>

class CLogicProg;
class CLogicProgView;
class CProjectManager;
class CSymbolGridCtrl;
class QDialog;
template <class T> class CObjectList;

// What the ladder windows hold: the main program's, and the one of PUMPS (or what became of it) beside it.
struct Held {
    QImage main;
    std::optional<QImage> pumps;
};

// The program brought up, in the language of the resource library named, to open projects of the rename scene as a
// user opens them, in a display mode: the main program's window, and the window of PUMPS in a tab group to its
// right.
class RenameRoad {
public:
    explicit RenameRoad(const QByteArray& library = "Pelmira");
    ~RenameRoad();

    CMainFrame& Frame() const { return app->Frame(); }
    CProjectManager& Document() const;
    CObjectList<CLogicProg>& Units() const;
    // The unit of the label, or null.
    CLogicProg* Unit(const QString& label) const;
    QString Work(const QString& name) const { return folder.WorkPath(name); }

    // A new project of the scene, shown in the mode of the toolbar's display command `mode`, saved under `name`,
    // closed and opened again with the windows of the road.
    void OpenScene(unsigned mode, const RenameScene& scene, const QString& name);
    void Reopen(const QString& name);

    // The open view of the unit in sight, or null.
    CLogicProgView* View(const CLogicProg* unit) const;
    // The unit's window, opened (or brought to the front) with a double click on its entry in the tree.
    CLogicProgView* OpenUnit(const QString& entry);
    // The unit's window opened beside the main program's, which is alone: its tab dragged off the strip into a new
    // group to the right.
    void OpenBeside(const QString& entry);
    // Idle work done: every unit in sight is laid out whole.
    void Settle();
    // What the windows hold now; the one of PUMPS's label or of `pumpsLabel` is brought to the front first.
    Held HeldNow(const QString& pumpsLabel);

    // The entry typed into the cell of the user table's window (OpenUserTable).
    void TypeInTable(int row, int column, const QString& text);
    // The user table's window, opened from the tree into the active tab group.
    CSymbolGridCtrl& OpenUserTable();
    QPoint CellPoint(CSymbolGridCtrl& grid, int row, int column) const;
    // The command's entry of the menu that a right click on the table's cell brings up.
    void ChooseInCellMenu(CSymbolGridCtrl& grid, int row, unsigned command);
    // The command's entry of the menu of the tree's entry.
    void ChooseInTreeMenu(const QString& entry, unsigned command);
    // The unit's properties from the tree's menu, its dialog filled in by `fill`.
    void ChangeProperties(const QString& entry, const std::function<void(QDialog&)>& fill);
    // The message boxes shown since the count of prompts was `from`.
    QStringList MessagesSince(qsizetype from) const;

    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    std::optional<RoadApp> app;
    Road road;
};
