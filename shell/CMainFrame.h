#pragma once
#include "comm/watchbar/CWatchBar.h"
#include "ladder/dialogs/FindDialogHost.h"
#include "platform/ColorRef.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "project/ProjectShell.h"
#include "shell/COutputViewBar.h"
#include "shell/usage/UsageWindowHost.h"

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AcceleratorDispatcher;
class CAutoHideBars;
class CCodeProg;
class CGEUseStatusView;
class CLocateInfoNode;
class CProjectTreeCtrl;
class CWorkSpaceBar;
class CLogicProg;
class CLogicProgView;
class CSymbolTable;
class CUserInst;
class CProjectManager;
class CodeEditorSet;
class CodeProjectExtension;
class ProjectCommands;
class ProjectContentCommands;
class PlcDataCommands;
class BuildCommands;
class BuildLauncher;
class OnlineCommands;
class OutputJumpTargets;
class PlcInformation;
class SettingsCommands;
class UndoHistory;
class ProjectManagerScope;
class CMDITabGroups;
class CMainStatusBar;
class CMultiDocTemplate;
class CRecentFileList;
class CResourceToolBar;
class CToolbarCustomizeDlg;
class CToolbarManager;
class CommandActions;
class DockingBarDocuments;
class QDockWidget;
class QMdiSubWindow;
class QMenu;
class RegistryKey;
class ResourceLibrary;
class ScopedOutputLineSink;

// The main window of the program: the menu bar (menu 128, or 129 while a document is active), five toolbars,
// the status bar, the project, output and watch bars around the tabbed documents; it routes every command,
// translates the accelerator keys, switches the looks and the interface language, and closes the program. It
// owns the project document (installed as the program's) and serves it as its shell.
class CMainFrame : public QMainWindow,
                   public CCmdTarget,
                   public ProjectShell,
                   public FindDialogHost,
                   public UsageWindowHost {
    Q_OBJECT
public:
    // What start-up hands the frame before loading it.
    struct Context {
        // The last target of the command route.
        CCmdTarget* application = nullptr;
        // Where the look, the bar layout and the toolbars are kept; none keeps nothing.
        RegistryKey* registry = nullptr;
        unsigned languageId = 0;
        const CRecentFileList* recentFiles = nullptr;
        // Bits per pixel of the screen; 0 asks the screen.
        int screenDepth = 0;
        // The application's document templates: ladder program units, symbol tables, C code, element usage.
        const std::vector<std::unique_ptr<CMultiDocTemplate>>* templates = nullptr;
        // Adds a project file to the recent-file list; none keeps no list.
        std::function<void(const QString&)> addRecentFile = {};
    };

    // What the open-or-activate routine opens: which document shows the object, how a new document is bound
    // to it, and the window's title.
    struct DocumentBinding {
        std::function<bool(const QObject&)> isBound;
        std::function<void(QObject&)> bind;
        QString title;
    };

    static constexpr int kFrameResourceId = 128;
    static constexpr int kDocumentResourceId = 129;
    static constexpr int kHelpIdNone = 1025;

    // What is selected in the project tree: at most one of these, none without a selection.
    struct TreeSelection {
        CLogicProg* unit = nullptr;
        CCodeProg* codeFile = nullptr;
        CUserInst* userInst = nullptr;
        CSymbolTable* symbolTable = nullptr;
    };
    // The parts of the project tree that are filled again after a change.
    enum class TreeFolder { ProgramBlocks, UserCode, UserInstructions, SymbolTables, InstructionLibrary };

    CMainFrame();
    ~CMainFrame() override;

    void SetContext(const Context& context);

    // Builds the window from the resources: title, icon, menus, toolbars, status bar and bars; applies the
    // stored look and reads the ladder colours. False when the window cannot be built.
    bool LoadFrame(int resourceId, const ResourceLibrary& resources);

    // Opens the project file at `path` after closing the loaded one. False when the file cannot be read; true
    // when it is open, and when the user keeps the loaded project.
    virtual bool OpenProjectFile(const QString& path);
    // The project part of closing: false when no project is loaded or the user keeps it.
    virtual bool IsProjectLoaded() const;
    virtual bool CloseProject();
    // Closes the window as the user does, but a modified project goes without the save question, its changes
    // dropped: for a request to end the program, which waits for no answer. False when the window stays.
    bool CloseDroppingChanges();

    CProjectManager& GetDocument() const { return *m_document; }
    CodeProjectExtension* GetCodeExtension() const { return m_code; }
    CodeEditorSet& CodeEditors() const { return *m_codeEditors; }
    ProjectCommands& GetProjectCommands() const { return *m_projectCommands; }
    ProjectContentCommands& GetContentCommands() const { return *m_contentCommands; }
    PlcDataCommands& GetPlcDataCommands() const { return *m_plcDataCommands; }
    BuildCommands& GetBuildCommands() const { return *m_buildCommands; }
    OnlineCommands& GetOnlineCommands() const { return *m_onlineCommands; }
    PlcInformation& GetPlcInformation() const { return *m_plcInformation; }
    SettingsCommands& GetSettingsCommands() const { return *m_settingsCommands; }
    // What builds the project for the build commands; not owned, null goes back to the document's pipeline.
    void SetBuildLauncher(BuildLauncher* launcher);
    // Starts the updater (WM_RUN_UPDATER).
    void OnRunUpdater();

    // The window of a program unit: the one open is brought to the front; a protected unit without one asks
    // for its password first. Null when none opened.
    QObject* OpenProgramUnit(CLogicProg* unit);
    // What a request to open a unit does (WM_OPEN_PROGRAM_UNIT): the unit's window, then every symbol table
    // window takes the value being edited. Null does nothing.
    void OnOpenProgramUnitMessage(CLogicProg* unit);
    // The C code editor of a user file, or of a user instruction's source after its password when it is
    // protected and not open yet; null when none opened.
    virtual QWidget* OpenCodeFile(CCodeProg* file);
    virtual QWidget* OpenUserInstSource(CUserInst* inst);
    // The one element-usage window (string 601), opened or brought to the front, its grid laid out again.
    virtual CGEUseStatusView* OpenElementUsageView();
    // The element-usage window, when it is open.
    CGEUseStatusView* ElementUsageView() const;
    // What the element-usage window shows: this frame's project and its index; a use's place opens as a request
    // to open its unit does, then the place is located.
    CProjectManager& UsageProject() const override { return *m_document; }
    const CAddrIndexTableCollection* UsageCrossReference() const override;
    RegistryKey* UsageRegistryKey() const override { return GetRegistryKey(); }
    void OpenUsePlace(const CLocateInfoNode& place) override;

    // What the project commands ask of the windows around the project. The ladder, symbol table, tree and
    // watch windows fill these in; until then they do nothing.
    // The document of the unit's open ladder window, brought to the front; null when none is open.
    virtual QObject* ActivateProgramUnitWindow(CLogicProg* unit);
    // A new ladder window of the unit; null when none could be made.
    virtual QObject* CreateProgramUnitWindow(CLogicProg* unit);
    virtual void RebuildProjectTree(bool clearFirst);
    virtual void SetProjectTreeRootText(const QString& text);
    virtual void LoadWatchLists();
    // Empties the watch grids and the oscilloscope; before the project empties or replaces its watch tables.
    virtual void ResetWatch();
    // Every symbol table window takes the value being edited in its grid.
    virtual void EndSymbolTableEdits();
    // Whether an open document holds changes not yet handed to the project.
    bool AnyDocumentModified() const override;
    // Closes every document window without questions.
    virtual void CloseAllDocuments();
    virtual TreeSelection GetTreeSelection() const;
    virtual void RefillProjectTree(TreeFolder folder);
    // The unit dialog on a new or existing unit; true after OK. Until it exists every unit dialog is cancelled.
    virtual bool RunProgramUnitDialog(CLogicProg& unit);
    virtual void CloseProgramUnitWindow(CLogicProg* unit);
    // The unit's open ladder window takes the unit's name as its title again.
    virtual void RetitleProgramUnitWindow(CLogicProg* unit);
    // Repaints the active ladder window's view at once.
    virtual void RepaintActiveLadderView();
    // Whether the active document window is a ladder window.
    virtual bool IsLadderViewActive() const;
    // Every ladder window whose view is visible paints again.
    virtual void InvalidateVisibleLadderViews();
    // The undo history of the active document window's view; null when it has none.
    virtual UndoHistory* ActiveUndoHistory() const;
    // The ladder window's seams (WM_INSERT_LADDER_NODE and WM_LOCATE_IN_LADDER), which it fills in: inserts a
    // node of the type at the active ladder view's position when that view has an active diagram, and selects
    // the place's network and node in the view of its unit. Until then they do nothing. A drag from the tree
    // carries LadderModelDrag data for the view's drop.
    virtual void InsertIntoActiveLadderView(int32_t nodeTypeId);
    virtual void LocateInLadder(const CLocateInfoNode& place);
    // Shows a context menu of the resources whose commands go through the frame's route.
    virtual void ShowContextMenu(int menuId, const QPoint& globalPos);
    // The table-name dialog for a new table (null) or the one renamed; the confirmed name, empty on Cancel.
    virtual QString AskSymbolTableName(const CSymbolTable* renamed);
    virtual void CloseSymbolTableWindow(CSymbolTable* table);

    void AddToRecentFileList(const QString& path);

    CDeviceType* ChooseDeviceType(const CDeviceTypeCollection& catalog, const CDeviceType* current) override;
    void CommitEditedSources() override;
    // Every window that shows any of the going objects closes, empties or lets go of them now, while they live:
    // their ladder and code windows close, their tree items go, the usage window drops its uses, and with the
    // whole content every document window closes and the watch grids empty.
    void ObjectsGoing(const ProjectObjectsGoing& going) override;
    // Runs the command through the router once the GUI thread gets to it (a build stops monitoring this way).
    void PostFrameCommand(unsigned commandId) override;
    // The project tree lists the C files again.
    void UserFilesAdded() override;

    // The find, replace and go-to dialog's one instance; the ladder views' find commands open it.
    CDlgFindReplaceGo* GetFindDialog() const override;
    void SetFindDialog(CDlgFindReplaceGo* dialog) override;
    LadderFindTarget* ActiveFindTarget() override;
    ResourceLibrary& FindDialogResources() override;
    CFindReplaceInfo& FindHistory() override;

    // The open-or-activate routine of every document window: the window of the template's document bound to
    // the object is activated (restored when minimised) and titled again; otherwise a new document is bound,
    // its window created, titled and shown. The view, or null when no window could be made: when the frame
    // cannot be created the user is told (string 61700).
    QWidget* OpenDocumentWindow(CMultiDocTemplate& docTemplate, const DocumentBinding& binding);
    // The window of a symbol table of the installed project, titled with the table's name; false without one.
    bool OpenSymbolTable(CSymbolTable* table);
    // The template at that place of the application's list, or null.
    CMultiDocTemplate* DocTemplate(std::size_t index) const;

    // Reads the five ladder colours from "config.ini" into the project's editor options, writing the defaults
    // of a missing file or empty value back first.
    void LoadItemColors();

    // A colour text as "config.ini" holds it: hexadecimal with an optional "0x", read up to the first
    // character that is no hexadecimal digit; no digits give 0.
    static COLORREF ParseItemColor(const QString& text);

    // Where the frame and its windows keep their layout; null keeps nothing.
    RegistryKey* GetRegistryKey() const { return m_context.registry; }

    CommandRouter& Router() { return m_router; }
    CommandActions& Commands() const { return *m_commands; }
    // The bar context menu (right click on the toolbar row or a bar's title): the same entries as the bar list of
    // the view menu. A bar's title adds the entry that turns the bar into a tabbed document.
    QMenu* createPopupMenu() override;
    // Asks the update handlers for the state of every menu entry and toolbar button.
    void RefreshCommands();
    AcceleratorDispatcher& Accelerators() const { return *m_accelerators; }

    CMainStatusBar* GetStatusBar() const { return m_statusBar; }
    CToolbarManager& Toolbars() const { return *m_toolbars; }
    CResourceToolBar* ToolBar(int id) const;
    QDockWidget* ProjectBar() const;
    CProjectTreeCtrl* ProjectTree() const;
    COutputViewBar* OutputBar() const { return m_outputBar; }
    CWatchBar* WatchBar() const { return m_watchBar; }
    CAutoHideBars& AutoHideBars() const { return *m_autoHide; }
    CMDITabGroups* GetMDIArea() const { return m_mdiArea; }
    QMdiSubWindow* MDIGetActive() const;
    // Whether the document shows one of the docking bars.
    bool IsBarDocument(const QMdiSubWindow* document) const;
    // The resource id of the menu the menu bar shows.
    int CurrentMenuId() const { return m_currentMenuId; }

    unsigned GetLookId() const { return m_lookId; }
    unsigned GetLanguageId() const { return m_languageId; }
    int GetHelpId() const { return m_helpId; }

    // Looks 32826-32831: the look's style and palette, stored in the registry as "ApplicationLook".
    void OnApplicationLook(unsigned id);
    // The tab and docking settings of the current look again, for the project commands.
    void ApplyLook();
    // 33085 English, 33086 Chinese: rewrites "LANG" in "config.ini" for the next start.
    void OnLanguage(unsigned id);
    void OnViewCustomize();
    // Shows menu 204 after a tab was dropped, 205 otherwise, without the entries not allowed now.
    void OnShowMDITabContextMenu(const QPoint& point, bool tabDropped);
    // The tab menu with its entries for this moment; the caller owns it.
    std::unique_ptr<QMenu> BuildMDITabContextMenu(bool tabDropped);
    // A popup of the resources with its commands bound to the route; null when the menu is missing or empty.
    std::unique_ptr<QMenu> BuildRoutedMenu(int menuId, const std::function<bool(unsigned id)>& keep = {});
    // The same popup with its commands bound to nothing.
    std::unique_ptr<QMenu> BuildResourceMenu(int menuId, const std::function<bool(unsigned id)>& keep = {});
    CToolbarCustomizeDlg* CustomizeDialog() const;

protected:
    // The node type id of the first selected ladder node, or kHelpIdNone.
    virtual int SelectedNodeHelpId() const { return kHelpIdNone; }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document's view while its window is one of the tab groups' documents. A closed window stays (with a
    // document bound to what it showed) until the event loop deletes it; it is no open window any more.
    QWidget* OpenViewOf(const QObject& document) const;
    // The views of the open ladder windows.
    std::vector<CLogicProgView*> LadderViews() const;
    // The open ladder view of the unit, and the active window's ladder view; null when there is none.
    CLogicProgView* FindLadderView(const CLogicProg* unit) const;
    CLogicProgView* ActiveLadderView() const;
    bool OnCreate();
    void MapCommands();
    // The watch bar's row commands, for its context menu and the menus.
    void MapWatchCommands();
    // Puts the commands first..last into one exclusive group.
    void GroupChoices(unsigned first, unsigned last);
    bool CreateStatusBar();
    QDockWidget* CreateDockingBar(int id, int captionId, Qt::DockWidgetArea area);
    void CreateDockingBars();
    void ShowMenu(int menuId);
    // The toolbars and bars to show or hide, then the customize entry; before `before`, or at the end.
    void FillBarList(QMenu& menu, QAction* before);
    void FillRecentFiles(QMenu& menu, QAction* before);
    void OnActiveDocumentChanged(QMdiSubWindow* document);
    // A document of this platform's document class takes the title too.
    static void SetDocumentTitle(QObject& document, QMdiSubWindow& frame, const QString& title);
    void OnToolbarReset(int id);
    // The drop-downs of the undo and redo buttons on toolbar 128, for buttons that have none yet.
    void AttachUndoButtons();
    void OnHelpKey();
    // The bars' places and the toolbars' buttons, kept in the registry key.
    void SaveLayout();
    void RestoreLayout();

    Context m_context;
    const ResourceLibrary* m_resources = nullptr;
    // The program's project document with the code layer's extension, current while the frame lives.
    std::unique_ptr<CProjectManager> m_document;
    CodeProjectExtension* m_code = nullptr;
    std::unique_ptr<ProjectManagerScope> m_documentScope;
    std::unique_ptr<CodeEditorSet> m_codeEditors;
    std::unique_ptr<ProjectCommands> m_projectCommands;
    bool m_droppingChanges = false; // while CloseDroppingChanges closes the window
    std::unique_ptr<ProjectContentCommands> m_contentCommands;
    std::unique_ptr<PlcDataCommands> m_plcDataCommands;
    std::unique_ptr<OnlineCommands> m_onlineCommands;
    std::unique_ptr<BuildCommands> m_buildCommands;
    std::unique_ptr<PlcInformation> m_plcInformation;
    std::unique_ptr<SettingsCommands> m_settingsCommands;
    CommandRouter m_router;
    std::unique_ptr<CommandActions> m_commands;
    AcceleratorDispatcher* m_accelerators = nullptr;
    CMainStatusBar* m_statusBar = nullptr;
    CToolbarManager* m_toolbars = nullptr;
    CMDITabGroups* m_mdiArea = nullptr;
    CWorkSpaceBar* m_projectBar = nullptr;
    COutputViewBar* m_outputBar = nullptr;
    // Output lines go to the output bar while the frame lives.
    std::unique_ptr<ScopedOutputLineSink> m_outputSink;
    // Where the output bar's double click jumps.
    std::unique_ptr<OutputJumpTargets> m_outputJumps;
    CWatchBar* m_watchBar = nullptr;
    CAutoHideBars* m_autoHide = nullptr;
    DockingBarDocuments* m_barDocuments = nullptr;
    QPointer<CToolbarCustomizeDlg> m_customizeDialog;
    QPointer<CDlgFindReplaceGo> m_findDialog;
    int m_currentMenuId = 0;
    int m_helpId = kHelpIdNone;
    unsigned m_lookId;
    unsigned m_languageId = 0;
};
