#pragma once
#include "platform/ColorRef.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "shell/COutputViewBar.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class AcceleratorDispatcher;
class CAutoHideBars;
class CMDITabGroups;
class CMainStatusBar;
class CMultiDocTemplate;
class CRecentFileList;
class CResourceToolBar;
class CSymbolTable;
class CToolbarCustomizeDlg;
class CToolbarManager;
class CommandActions;
class QDockWidget;
class QMdiSubWindow;
class QMenu;
class RegistryKey;
class ResourceLibrary;
class ScopedOutputLineSink;

// The main window of the program: the menu bar (menu 128, or 129 while a document is active), five toolbars,
// the status bar, the project, output and watch bars around the tabbed documents; it routes every command,
// translates the accelerator keys, switches the looks and the interface language, and closes the program.
class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // The ladder colours in the order of the "ItemColor" keys: program title, network title, network
    // comment, symbol, address.
    using ItemColors = std::array<COLORREF, 5>;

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

    CMainFrame();
    ~CMainFrame() override;

    void SetContext(const Context& context);

    // Builds the window from the resources: title, icon, menus, toolbars, status bar and bars; applies the
    // stored look and reads the ladder colours. False when the window cannot be built.
    bool LoadFrame(int resourceId, const ResourceLibrary& resources);

    // Opens the project file at `path`; true when it is open.
    virtual bool OpenProjectFile(const QString& path);

    // The open-or-activate routine of every document window: the window of the template's document bound to
    // the object is activated (restored when minimised) and titled again; otherwise a new document is bound,
    // its window created, titled and shown. The view, or null when no window could be made: when the frame
    // cannot be created the user is told (string 61700).
    QWidget* OpenDocumentWindow(CMultiDocTemplate& docTemplate, const DocumentBinding& binding);
    // The window of a symbol table of the installed project, titled with the table's name; false without one.
    bool OpenSymbolTable(CSymbolTable* table);
    // Every symbol table window accepts the value being typed into its grid.
    void EndSymbolTableEdits();
    // The template at that place of the application's list, or null.
    CMultiDocTemplate* DocTemplate(std::size_t index) const;

    // Reads the five ladder colours from "config.ini", writing the defaults of a missing file or empty
    // value back first.
    void LoadItemColors();
    const ItemColors& GetItemColors() const { return m_itemColors; }

    // A colour text as "config.ini" holds it: hexadecimal with an optional "0x", read up to the first
    // character that is no hexadecimal digit; no digits give 0.
    static COLORREF ParseItemColor(const QString& text);

    CommandRouter& Router() { return m_router; }
    CommandActions& Commands() const { return *m_commands; }
    // The bar context menu (right click on the toolbar row or a bar): the same entries as the bar list of the
    // view menu.
    QMenu* createPopupMenu() override;
    // Asks the update handlers for the state of every menu entry and toolbar button.
    void RefreshCommands();
    AcceleratorDispatcher& Accelerators() const { return *m_accelerators; }

    CMainStatusBar* GetStatusBar() const { return m_statusBar; }
    CToolbarManager& Toolbars() const { return *m_toolbars; }
    CResourceToolBar* ToolBar(int id) const;
    QDockWidget* ProjectBar() const { return m_projectBar; }
    COutputViewBar* OutputBar() const { return m_outputBar; }
    QDockWidget* WatchBar() const { return m_watchBar; }
    CAutoHideBars& AutoHideBars() const { return *m_autoHide; }
    CMDITabGroups* GetMDIArea() const { return m_mdiArea; }
    QMdiSubWindow* MDIGetActive() const;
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
    CToolbarCustomizeDlg* CustomizeDialog() const;

protected:
    // The project part of closing: true when the project is closed (or there is none), false when the user
    // keeps it. Closing with a loaded project asks here first.
    virtual bool IsProjectLoaded() const { return false; }
    virtual bool CloseProject() { return true; }
    // The node type id of the first selected ladder node, or kHelpIdNone.
    virtual int SelectedNodeHelpId() const { return kHelpIdNone; }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnCreate();
    void MapCommands();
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
    void OnHelpKey();
    // The bars' places and the toolbars' buttons, kept in the registry key.
    void SaveLayout();
    void RestoreLayout();

    Context m_context;
    const ResourceLibrary* m_resources = nullptr;
    CommandRouter m_router;
    std::unique_ptr<CommandActions> m_commands;
    AcceleratorDispatcher* m_accelerators = nullptr;
    CMainStatusBar* m_statusBar = nullptr;
    CToolbarManager* m_toolbars = nullptr;
    CMDITabGroups* m_mdiArea = nullptr;
    QDockWidget* m_projectBar = nullptr;
    COutputViewBar* m_outputBar = nullptr;
    // Output lines go to the output bar while the frame lives.
    std::unique_ptr<ScopedOutputLineSink> m_outputSink;
    QDockWidget* m_watchBar = nullptr;
    CAutoHideBars* m_autoHide = nullptr;
    QPointer<CToolbarCustomizeDlg> m_customizeDialog;
    int m_currentMenuId = 0;
    int m_helpId = kHelpIdNone;
    unsigned m_lookId;
    unsigned m_languageId = 0;
    ItemColors m_itemColors{};
};
