/*
 * The main window of the program: it owns the project manager, with its monitor and code
 * extension, and the command router, and builds its menus, toolbars, status bar and docking bars
 * from a resource library. The frame maps its own commands in the constructor; LoadFrame then
 * creates the command groups, which map theirs, and the window parts. SetContext has to come
 * before LoadFrame, because OnCreate reads the screen depth and registry from the context and
 * LoadFrame applies the stored look. Document windows come from the application's templates: each
 * is bound to a project object and placed in the tab groups, and the active one picks the menu,
 * the accelerator table and the router's active view. On destruction the documents and the watch
 * rows go before the project they show.
 */
#include "shell/CMainFrame.h"

#include "codegen/CCodeProg.h"
#include "codegen/CUserInst.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CodeEditorSet.h"
#include "comm/CPlcMonitor.h"
#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "config/model/ConfigIni.h"
#include "ladder/CLocateInfoNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderFindTarget.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/CLogicProgDlg.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgView.h"
#include "ladder/widgets/LayoutChangeWatch.h"
#include "platform/Crt32.h"
#include "platform/Document.h"
#include "platform/GuiThread.h"
#include "platform/ImageStripResource.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/RegistryKey.h"
#include "platform/UndoHistory.h"
#include "platform/ViewAccelerators.h"
#include "platform/widgets/DocumentFrame.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "pmwconv/PMW2IL.h"
#include "project/CProjectManager.h"
#include "project/CSymbolTable.h"
#include "project/ProjectAccess.h"
#include "project/base/OutputLines.h"
#include "project/dialogs/CDeviceTypeDlg.h"
#include "project/symboleditor/CAddUserTableDlg.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/AcceleratorDispatcher.h"
#include "shell/ApplicationLook.h"
#include "shell/BuildCommands.h"
#include "shell/CAutoHideBars.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainStatusBar.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/COutputList.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/CRecentFileList.h"
#include "shell/CResourceToolBar.h"
#include "shell/CToolbarCustomizeDlg.h"
#include "shell/CToolbarManager.h"
#include "shell/CWorkSpaceBar.h"
#include "shell/CommandActions.h"
#include "shell/DockingBarDocuments.h"
#include "shell/InterfaceLanguage.h"
#include "shell/LockKeyIndicators.h"
#include "shell/OnlineCommands.h"
#include "shell/OutputJumpTargets.h"
#include "shell/PasswordPrompt.h"
#include "shell/PlcDataCommands.h"
#include "shell/PlcInformation.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "shell/ShellStrings.h"
#include "shell/undo/CUndoButton.h"
#include "shell/usage/CGEUseStatusView.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

using enum ProjectCommands::Command;

// Registry places: the look under the workspace section, the saved bar layout under the frame's
// own section.
const QString kWorkspaceSection = QStringLiteral("Settings");
const QString kLookEntry = QStringLiteral("ApplicationLook");
const QString kFrameSection = QStringLiteral("Settings/MainFrame");
const QString kBarStateEntry = QStringLiteral("BarState");

// Commands of the frame itself.
enum : unsigned {
    // Ids the frame's own menus and tab menus send through the router; MapCommands binds each one
    // to its handler.
    kCustomize = 32770,
    kBarList = 32771,
    kNewVertTabGroup = 32965,
    kNewHorzTabGroup = 32966,
    kMoveToPrevTabGroup = 32967,
    kCancelTabDrop = 32968,
    kMoveToNextTabGroup = 32969,
    kTabbedDocument = 34516,
    kRecentFile = 57616,
    kAppExit = 57665,
    kStatusBar = 59393,
    kWatchAddRow = 32971,
    kWatchDeleteRows = 32972,
    kWatchInsertRow = 33039,
    kWatchAddBatch = 33041,
};

// Must match the number of entries in kToolbars; OnCreate creates them in this order, and any
// failure fails the frame.
constexpr int kToolbarCount = 5;
// Toolbars left to right, each with its title string and its hot images (0: none; toolbar 128 chooses by the
// screen's depth).
constexpr struct {
    int id;
    int titleId;
    int hotBitmap;
} kToolbars[kToolbarCount] = {{128, 589, 151}, {176, 590, 0}, {190, 593, 166}, {180, 591, 195}, {209, 592, 215}};
constexpr int kLowColourHotBitmap = 154;
// The toolbar with the undo and redo drop-downs.
constexpr int kMainToolbar = 128;
constexpr int kBarImages = 147;
constexpr int kCustomizeTextId = 594;
constexpr int kAppTitleId = 57344;
constexpr int kFrameNotCreatedText = 61700;
// Positions of the symbol table and element-usage templates in the application's list.
constexpr std::size_t kLadderTemplate = 0;
constexpr std::size_t kSymbolTableTemplate = 1;
constexpr std::size_t kElementUsageTemplate = 3;
constexpr int kElementUsageTitle = 601;
// The tab menus of the documents: after a tab was dropped, and otherwise.
constexpr int kTabDropMenu = 204;
constexpr int kTabMenu = 205;
// The button face colour of the user images is transparent.
constexpr QRgb kUserImageColourKey = 0xc0c0c0;

// Commands the frame accepts and does nothing with.
constexpr unsigned kInertCommands[] = {32866, 32879, 32944, 32946, 32950, 110, 111, kCancelTabDrop};

} // namespace

// m_code points into the extension the project owns after SetExtension, so it stays valid as long
// as m_document lives. The frame's own commands are mapped here; the command groups map theirs
// later, in OnCreate.
CMainFrame::CMainFrame()
    : m_document(std::make_unique<CProjectManager>(std::make_unique<CPlcMonitor>())),
      m_lookId(ApplicationLook::kDefault) {
    auto code = std::make_unique<CodeProjectExtension>(*m_document);
    m_code = code.get();
    m_document->SetExtension(std::move(code));
    m_document->SetShell(this);
    m_document->SetPmwConverter(&PMW2IL);
    m_documentScope = std::make_unique<ProjectManagerScope>(m_document.get());
    m_router.SetFrame(this);
    MapCommands();
    // The opener captures this frame, so the destructor clears it. A user instruction id the
    // project's user code does not know opens nothing.
    CLogicProgView::SetUserInstSourceOpener([this](int userInstId) {
        if (CUserInst* inst = m_code->GetUserCode().UserInsts().FindUserInst(userInstId))
            OpenUserInstSource(inst);
    });
}

CMainFrame::~CMainFrame() {
    // Clearing the static opener first means a ladder view can no longer call into a frame that is
    // being destroyed.
    CLogicProgView::SetUserInstSourceOpener({});
    // The documents close after this part of the frame is gone; their last activation must not reach it.
    if (m_mdiArea != nullptr)
        m_mdiArea->disconnect(this);
    // OnCreate installs this filter application-wide; left in place, it would deliver key events
    // to a destroyed frame.
    qApp->removeEventFilter(this);
    // The bars shown as documents go back first: the documents go, the bars' content stays with the bars.
    if (m_barDocuments != nullptr)
        m_barDocuments->ReturnAll();
    // The document windows show the project's objects, so they go before the project.
    if (m_mdiArea != nullptr)
        qDeleteAll(m_mdiArea->Documents());
    // So do the watch grids' rows, which point at the nodes of the project's watch tables.
    ResetWatch();
    // The output list keeps raw pointers to m_outputJumps and its editors. They are detached here,
    // before the member that owns them is destroyed.
    if (m_outputBar != nullptr)
        m_outputBar->GetOutputList().SetJumpTargets(nullptr, nullptr);
    // m_document is a member and is destroyed after this body, so its shell pointer is cleared
    // before the rest of the frame goes.
    m_document->SetShell(nullptr);
}

// Takes the registry, document templates, recent files and language from the application. A null
// registry leaves the default look in place, and nothing about the look or the layout is ever
// stored.
void CMainFrame::SetContext(const Context& context) {
    m_context = context;
    m_router.SetApplication(context.application);
    m_languageId = context.languageId;
    if (context.registry != nullptr) {
        // A stored value that IsLook rejects, for instance one edited by hand, falls back to the
        // default. Otherwise m_lookId would name no entry of the look menu.
        const int stored = context.registry->GetInt(kWorkspaceSection, kLookEntry, ApplicationLook::kDefault);
        m_lookId = ApplicationLook::IsLook(static_cast<unsigned>(stored)) ? static_cast<unsigned>(stored)
                                                                          : ApplicationLook::kDefault;
    }
}

// MapCommand binds an id to its handler, and MapUpdate binds an id to the handler that sets the
// enabled, checked or radio state of that id's menu entries and buttons whenever the commands are
// refreshed.
void CMainFrame::MapCommands() {
    MapCommand(kCustomize, [this] { OnViewCustomize(); });
    // These ids get an empty handler, so choosing them does nothing.
    MapCommandRange(32818, 32821, [](unsigned) {});
    MapCommandRange(ApplicationLook::kOffice2000, ApplicationLook::kOffice2007,
                    [this](unsigned id) { OnApplicationLook(id); });
    MapUpdateRange(ApplicationLook::kOffice2000, ApplicationLook::kOffice2007,
                   [this](CCmdUI& ui) { ui.SetRadio(ui.ID() == m_lookId); });
    MapCommandRange(InterfaceLanguage::kEnglishCommand, InterfaceLanguage::kChineseCommand,
                    [this](unsigned id) { OnLanguage(id); });
    // A language whose library is not installed cannot be chosen: the next start would fail.
    MapUpdateRange(InterfaceLanguage::kEnglishCommand, InterfaceLanguage::kChineseCommand, [this](CCmdUI& ui) {
        ui.SetRadio(ui.ID() == m_languageId);
        ui.Enable(InterfaceLanguage::FromCommand(ui.ID())->IsInstalled());
    });
    // An empty command and an empty update per inert id: the ids count as handled, and their
    // entries keep whatever state they already have.
    for (const unsigned id : kInertCommands) {
        MapCommand(id, [] {});
        MapUpdate(id, [](CCmdUI&) {});
    }
    // Exit goes through close(), so closeEvent saves the layout and may refuse to close when the
    // project will not close.
    MapCommand(kAppExit, [this] { close(); });
    // The framework's file commands are the project commands, also where those are greyed (57603 is enabled
    // without a project; the save command then does nothing).
    MapCommand(kFileNew, [this] { OnCmdMsg(kNewProject, CmdMsg::Command, nullptr); });
    MapCommand(kFileOpen, [this] { OnCmdMsg(kOpenProject, CmdMsg::Command, nullptr); });
    MapCommand(kFileSave, [this] { OnCmdMsg(kSaveProject, CmdMsg::Command, nullptr); });
    // The status bar exists only after OnCreate. The update handler checks for null, so the check
    // mark is cleared while there is no bar.
    MapCommand(kStatusBar, [this] { m_statusBar->setVisible(!m_statusBar->isVisible()); });
    MapUpdate(kStatusBar, [this](CCmdUI& ui) { ui.SetCheck(m_statusBar != nullptr && m_statusBar->isVisible()); });
    // Each CMDITabGroups method checks Allowed itself, so a move the tab groups cannot make simply
    // does nothing.
    MapCommand(kNewHorzTabGroup, [this] { m_mdiArea->NewHorizontalGroup(); });
    MapCommand(kNewVertTabGroup, [this] { m_mdiArea->NewVerticalGroup(); });
    MapCommand(kMoveToNextTabGroup, [this] { m_mdiArea->MoveToNextGroup(); });
    MapCommand(kMoveToPrevTabGroup, [this] { m_mdiArea->MoveToPreviousGroup(); });
    // Returns the active bar document to its dock.
    MapCommand(kTabbedDocument, [this] {
        if (m_barDocuments != nullptr)
            m_barDocuments->ToBar(MDIGetActive());
    });
    // Always checked: BuildMDITabContextMenu keeps this entry only while the active document is a
    // bar shown as a document.
    MapUpdate(kTabbedDocument, [](CCmdUI& ui) { ui.SetCheck(1); });
    MapWatchCommands();
}

// The four watch commands share one shape. Each runs a method of the watch bar when the bar
// exists, and each is enabled only with a named project and a shown active grid.
void CMainFrame::MapWatchCommands() {
    const struct {
        unsigned id;
        void (*run)(CWatchBar&);
    } commands[] = {{kWatchAddRow, [](CWatchBar& bar) { bar.AddWatchRow(); }},
                    {kWatchInsertRow, [](CWatchBar& bar) { bar.InsertWatchRow(); }},
                    {kWatchAddBatch, [](CWatchBar& bar) { bar.AddWatchBatch(); }},
                    {kWatchDeleteRows, [](CWatchBar& bar) { bar.DeleteWatchRows(); }}};
    for (const auto& command : commands) {
        // run is copied into the handler; the table is local and goes away when this method
        // returns.
        MapCommand(command.id, [this, run = command.run] {
            if (m_watchBar != nullptr)
                run(*m_watchBar);
        });
        MapUpdate(command.id, [this](CCmdUI& ui) {
            // A project without a name counts as no project here, so the watch commands stay
            // greyed until a project is loaded.
            ui.Enable(!m_document->GetName().isEmpty() && m_watchBar != nullptr && m_watchBar->IsActiveGridShown());
        });
    }
}

// Builds the window for resourceId. Returns false when OnCreate fails, and the frame is then only
// partly built.
bool CMainFrame::LoadFrame(int resourceId, const ResourceLibrary& resources) {
    // Kept by address: the library has to outlive the frame, because every later menu, string,
    // image and dialog reads it.
    m_resources = &resources;
    // The resource's text may carry further fields after a line feed; the first is the window title.
    setWindowTitle(resources.LoadString(resourceId).section(QLatin1Char('\n'), 0, 0));
    setWindowIcon(resources.Icon(resourceId));
    // The size the window system gives a new overlapped window; a stored placement replaces it.
    if (const QScreen* display = screen())
        resize(display->availableSize() * 3 / 4);
    if (!OnCreate())
        return false;
    // Applied after OnCreate because it also colours the tab groups' background, which exists only
    // then, and because it writes the look back to the registry.
    OnApplicationLook(m_lookId);
    // The editor's item colours come from the configuration file, so they have to be read before
    // any ladder view paints.
    LoadItemColors();
    // The framework refreshes its toolbar buttons when idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::RefreshCommands);
    // Every 250 ms each update handler runs, so a change of state shows on the buttons within
    // roughly that time.
    idle->start(250);
    return true;
}

bool CMainFrame::OnCreate() {
    // The dialogs take the library as their own; the frame only reads it.
    auto& resources = const_cast<ResourceLibrary&>(*m_resources);
    // The callback uses m_mdiArea, which this method creates further down. It runs only when an
    // editor opens, which is after OnCreate has finished.
    m_codeEditors =
        std::make_unique<CodeEditorSet>(resources, [this](CCodeFrame& frame) { m_mdiArea->AddDocument(&frame); });
    m_projectCommands = std::make_unique<ProjectCommands>(*this, *m_document, resources);
    m_projectCommands->Map(*this);
    m_contentCommands = std::make_unique<ProjectContentCommands>(*this, *m_document, *m_code, resources);
    m_contentCommands->Map(*this);
    m_plcDataCommands = std::make_unique<PlcDataCommands>(*this, *m_document, resources);
    m_plcDataCommands->Map(*this);
    m_onlineCommands = std::make_unique<OnlineCommands>(*this, *m_document, resources);
    m_onlineCommands->Map(*this);
    // The build commands keep a reference to the online commands, which therefore have to be
    // created first.
    m_buildCommands = std::make_unique<BuildCommands>(*this, *m_document, resources, *m_onlineCommands);
    m_buildCommands->Map(*this);
    m_settingsCommands = std::make_unique<SettingsCommands>(*this, *m_document, resources);
    m_settingsCommands->Map(*this);
    m_plcInformation = std::make_unique<PlcInformation>();
    MapCommand(PlcInformation::kCommand,
               [this] { m_plcInformation->Run(dynamic_cast<CPlcMonitor*>(m_document->GetMonitor())); });
    // Turns router ids into actions whose captions come from the resources. The two placeholders
    // are menu entries that are replaced by the bar list and by the recent files each time a menu
    // is filled.
    m_commands = std::make_unique<CommandActions>(m_router, [this](int id) { return m_resources->LoadString(id); });
    m_commands->SetPlaceholder(kBarList, [this](QMenu& menu, QAction* before) { FillBarList(menu, before); });
    m_commands->SetPlaceholder(kRecentFile, [this](QMenu& menu, QAction* before) { FillRecentFiles(menu, before); });

    m_mdiArea = new CMDITabGroups(this);
    setCentralWidget(m_mdiArea);
    // Parented to the frame, the watch lives as long as the frame does, and it asks for the ladder
    // views each time instead of keeping a list of its own.
    new LayoutChangeWatch([this] { return LadderViews(); }, this);
    connect(m_mdiArea, &CMDITabGroups::ActiveDocumentChanged, this, &CMainFrame::OnActiveDocumentChanged);
    // The menu acts on the active document: the tab clicked becomes it.
    connect(m_mdiArea, &CMDITabGroups::TabMenuRequested, this, [this](QMdiSubWindow* document, const QPoint& pos) {
        if (QMdiArea* group = document->mdiArea())
            group->setActiveSubWindow(document);
        OnShowMDITabContextMenu(pos, false);
    });
    // The tab filter in CMDITabGroups has already made the dropped document active, so only the
    // position is needed here.
    connect(m_mdiArea, &CMDITabGroups::TabDropped, this,
            [this](QMdiSubWindow*, const QPoint& pos) { OnShowMDITabContextMenu(pos, true); });

    menuBar()->setObjectName(QStringLiteral("menuBar59398"));
    // Both menus must exist in the resources; if either is missing, the frame is not created.
    if (!m_resources->Menu(kFrameResourceId) || !m_resources->Menu(kDocumentResourceId))
        return false;
    // Every command of both menus gets its action and caption before any document opens.
    ShowMenu(kDocumentResourceId);
    ShowMenu(kFrameResourceId);
    // By now the menus have created the actions. The grouping makes choosing one look, or one
    // language, uncheck the others.
    GroupChoices(ApplicationLook::kOffice2000, ApplicationLook::kOffice2007);
    GroupChoices(InterfaceLanguage::kEnglishCommand, InterfaceLanguage::kChineseCommand);

    m_toolbars = new CToolbarManager(*this, *m_commands, *m_resources);
    // Beside the program, not in whatever the current folder happens to be.
    const QImage userImages(ProgramFolder::File(QStringLiteral("UserImages.bmp")));
    // The user images are looked up next to the program, and the key colour turns the button face
    // transparent.
    m_toolbars->SetUserImages(ImageStripResource::Cut(userImages, 16, QColor(kUserImageColourKey)));
    connect(m_toolbars, &CToolbarManager::ToolbarReset, this, &CMainFrame::OnToolbarReset);
    // A depth given in the context overrides the screen's, and with no screen at all 32 is
    // assumed. A depth of 8, for example, makes toolbar 128 use kLowColourHotBitmap instead of
    // 151.
    const int depth = m_context.screenDepth != 0 ? m_context.screenDepth : (screen() ? screen()->depth() : 32);
    for (const auto& toolbar : kToolbars) {
        const int hot = toolbar.id == 128 && depth <= 8 ? kLowColourHotBitmap : toolbar.hotBitmap;
        if (m_toolbars->CreateResourceToolBar(toolbar.id, m_resources->LoadString(toolbar.titleId), hot) == nullptr)
            return false;
    }
    // Attached now, and again whenever the main toolbar's buttons change, because customising or
    // resetting it creates new button widgets.
    AttachUndoButtons();
    connect(ToolBar(kMainToolbar), &CResourceToolBar::ButtonsChanged, this, &CMainFrame::AttachUndoButtons);
    if (!CreateStatusBar())
        return false;
    CreateDockingBars();
    m_toolbars->SetCustomizeButton(kCustomize, m_resources->LoadString(kCustomizeTextId),
                                   QStringLiteral("Customize..."));

    // Accelerators run their ids through the router. The callback tells the dispatcher whether a
    // document is active, which decides when the document table applies.
    m_accelerators = new AcceleratorDispatcher(
        *this, [this](unsigned id) { m_router.Execute(id); }, [this] { return MDIGetActive() != nullptr; });
    m_accelerators->SetFrameTable(m_resources->Accelerators(kFrameResourceId));
    m_accelerators->SetDocumentTable(m_resources->Accelerators(kDocumentResourceId));
    // Installed on the whole application, so that F1 is seen whichever child widget of the frame
    // has the focus.
    qApp->installEventFilter(this);

    // Restored last, once every toolbar and bar exists under its object name, so the saved state
    // can find each of them.
    RestoreLayout();
    return true;
}

bool CMainFrame::CreateStatusBar() {
    m_statusBar = new CMainStatusBar(this);
    setStatusBar(m_statusBar);
    // A failure of SetIndicators fails OnCreate and with it the whole frame.
    if (!m_statusBar->SetIndicators({0, 111, 59137, 59138, 59139}, *m_resources))
        return false;
    // The link state pane gets a fixed width, its own colour and a starting text from the
    // resources.
    const int pane = CMainStatusBar::kLinkStatePane;
    m_statusBar->SetPaneWidth(pane, 50);
    m_statusBar->SetPaneBackgroundColor(pane, 0xD8E9EC);
    m_statusBar->SetPaneText(pane, m_resources->LoadString(586));
    new LockKeyIndicators(*m_statusBar);
    return true;
}

// A dock with an empty content widget, named after its id so that saved state can find it again;
// id 59 gives the name "bar59".
QDockWidget* CMainFrame::CreateDockingBar(int id, int captionId, Qt::DockWidgetArea area) {
    auto* bar = new QDockWidget(m_resources->LoadString(captionId), this);
    bar->setObjectName(QStringLiteral("bar%1").arg(id));
    bar->setWidget(new QWidget(bar));
    bar->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(area, bar);
    return bar;
}

void CMainFrame::CreateDockingBars() {
    // The first image of the strip becomes the project bar's icon; an empty strip leaves the bar
    // without one.
    const QList<QPixmap> images = m_resources->ImageStrip(kBarImages, 16, Qt::magenta);
    m_projectBar = new CWorkSpaceBar(*this, *m_resources);
    m_projectBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::LeftDockWidgetArea, m_projectBar);
    if (!images.isEmpty())
        m_projectBar->setWindowIcon(QIcon(images.first()));
    m_outputBar = new COutputViewBar(*m_resources, this);
    m_outputBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, m_outputBar);
    // The sink holds a QPointer, so output lines that arrive after the output bar is deleted are
    // dropped instead of reaching it. The sink's lifetime is that of m_outputSink.
    m_outputSink =
        std::make_unique<ScopedOutputLineSink>([bar = QPointer<COutputViewBar>(m_outputBar)](const QString& line) {
            if (bar)
                bar->AddLine(line);
        });
    m_outputJumps = std::make_unique<OutputJumpTargets>(*this);
    m_outputBar->GetOutputList().SetJumpTargets(&m_outputJumps->Editors(), m_outputJumps.get());
    m_watchBar = new CWatchBar(const_cast<ResourceLibrary&>(*m_resources), m_resources->LoadString(588), this);
    m_watchBar->SetCommandRouter(&m_router);
    m_watchBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::RightDockWidgetArea, m_watchBar);
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    // Starting sizes: 250 pixels wide for the project bar and 150 high for the output bar. A
    // stored layout restored later in OnCreate replaces them.
    resizeDocks({m_projectBar}, {250}, Qt::Horizontal);
    resizeDocks({m_outputBar}, {150}, Qt::Vertical);
    // The watch bar shares the output bar's place as a second tab; the output stays in front.
    tabifyDockWidget(m_outputBar, m_watchBar);
    m_outputBar->raise();
    m_autoHide = new CAutoHideBars(*this, m_resources->LoadString(ShellStrings::kAutoHide));
    // A bar's title offers the bar list and the tab menu's tabbed-document entry, unchecked: the bar is no
    // document.
    m_barDocuments = new DockingBarDocuments(*this, *m_mdiArea, *m_autoHide, [this] {
        std::unique_ptr<QMenu> menu(createPopupMenu());
        // Only the tabbed-document entry is kept. Its text and data are copied into the bar menu
        // because tabMenu is destroyed when this lambda returns.
        const std::unique_ptr<QMenu> tabMenu =
            BuildResourceMenu(kTabMenu, [](unsigned id) { return id == kTabbedDocument; });
        if (tabMenu && !tabMenu->isEmpty()) {
            menu->addSeparator();
            const QAction* entry = tabMenu->actions().constFirst();
            menu->addAction(entry->text())->setData(entry->data());
        }
        return menu;
    });
    // Each of the three bars can auto-hide and can be shown as a document.
    for (QDockWidget* bar : std::initializer_list<QDockWidget*>{m_projectBar, m_outputBar, m_watchBar}) {
        m_autoHide->Add(bar);
        m_barDocuments->Add(*bar);
    }
    // Opening a bar as a document updates the router and the accelerators like any other
    // activation; IsBarDocument then picks the frame's menu.
    connect(m_barDocuments, &DockingBarDocuments::BarDocumentOpened, this,
            [this](QMdiSubWindow* document) { OnActiveDocumentChanged(document); });
}

// The range is inclusive: first and last both join the group.
void CMainFrame::GroupChoices(unsigned first, unsigned last) {
    // One of many: the menus show radio marks.
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (unsigned id = first; id <= last; ++id)
        group->addAction(m_commands->Action(id));
}

CResourceToolBar* CMainFrame::ToolBar(int id) const {
    return m_toolbars ? m_toolbars->Find(id) : nullptr;
}

CDlgFindReplaceGo* CMainFrame::GetFindDialog() const {
    return m_findDialog;
}

void CMainFrame::SetFindDialog(CDlgFindReplaceGo* dialog) {
    m_findDialog = dialog;
}

// Null when no document is active or when the active document's widget is no ladder find target.
LadderFindTarget* CMainFrame::ActiveFindTarget() {
    QMdiSubWindow* document = MDIGetActive();
    return document ? dynamic_cast<LadderFindTarget*>(document->widget()) : nullptr;
}

ResourceLibrary& CMainFrame::FindDialogResources() {
    return const_cast<ResourceLibrary&>(*m_resources);
}

CFindReplaceInfo& CMainFrame::FindHistory() {
    return m_code->GetFindReplaceInfo();
}

bool CMainFrame::IsBarDocument(const QMdiSubWindow* document) const {
    return m_barDocuments != nullptr && m_barDocuments->BarOf(document) != nullptr;
}

QMdiSubWindow* CMainFrame::MDIGetActive() const {
    return m_mdiArea ? m_mdiArea->ActiveDocument() : nullptr;
}

// Runs from the timer and after each activation change. Before OnCreate there are no actions yet,
// and nothing happens.
void CMainFrame::RefreshCommands() {
    if (m_commands)
        m_commands->RefreshAll();
}

void CMainFrame::ShowMenu(int menuId) {
    // The same menu is not rebuilt on every activation. A menu missing from the resources leaves
    // the bar and m_currentMenuId as they are, so a later call tries again.
    if (menuId == m_currentMenuId)
        return;
    if (const std::optional<MenuResource> menu = m_resources->Menu(menuId)) {
        m_commands->FillMenuBar(*menuBar(), *menu);
        m_currentMenuId = menuId;
    }
}

// The placeholder is hidden and the toggle actions of the toolbars and docks are inserted in its
// place, followed by the customise entry. With before null, as from createPopupMenu, everything is
// appended.
void CMainFrame::FillBarList(QMenu& menu, QAction* before) {
    if (before != nullptr)
        before->setVisible(false);
    // The bars own their toggle actions; the menu only shows them.
    for (CResourceToolBar* toolbar : m_toolbars->ToolBars())
        menu.insertAction(before, toolbar->toggleViewAction());
    for (QDockWidget* bar : std::initializer_list<QDockWidget*>{m_projectBar, m_outputBar, m_watchBar})
        menu.insertAction(before, bar->toggleViewAction());
    menu.insertSeparator(before);
    // Owned by the menu, so it goes when the menu does.
    QAction* customize = new QAction(m_resources->LoadString(kCustomizeTextId), &menu);
    // Goes through the router, which reaches OnViewCustomize as mapped in MapCommands.
    connect(customize, &QAction::triggered, this, [this] { m_router.Execute(kCustomize); });
    menu.insertAction(before, customize);
}

// Qt's right-click menu of the bars and toolbars, and the base of a bar's title menu built in
// CreateDockingBars.
QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    FillBarList(*menu, nullptr);
    return menu;
}

// before must not be null. It stays as a greyed entry, visible only when there are no recent
// files.
void CMainFrame::FillRecentFiles(QMenu& menu, QAction* before) {
    const int count = m_context.recentFiles ? m_context.recentFiles->GetSize() : 0;
    before->setVisible(count == 0);
    before->setEnabled(false);
    // With three recent files, for example, the entries read "&1 name", "&2 name" and "&3 name",
    // show the full path as their status tip, and send kRecentFile, kRecentFile + 1 and
    // kRecentFile + 2.
    for (int i = 0; i < count; ++i) {
        const QString path = (*m_context.recentFiles)[i];
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), &menu);
        entry->setStatusTip(path);
        m_router.Bind(*entry, kRecentFile + static_cast<unsigned>(i));
        menu.insertAction(before, entry);
    }
}

// A null document, when the last one closes, clears the active view and the view's key table and
// brings back the frame's menu.
void CMainFrame::OnActiveDocumentChanged(QMdiSubWindow* document) {
    QWidget* widget = document ? document->widget() : nullptr;
    // The router sends commands to the view, when the view is a command target, and to the
    // document behind it.
    m_router.SetActiveView(dynamic_cast<CCmdTarget*>(widget), CDocument::OfView(widget));
    const auto* keys = dynamic_cast<ViewAccelerators*>(widget);
    if (m_accelerators != nullptr)
        m_accelerators->SetViewTable(keys ? m_resources->Accelerators(keys->AcceleratorTableId()) : std::nullopt);
    // A bar shown as a document has no template of its own: the frame's menu, as with no document.
    ShowMenu(document != nullptr && !IsBarDocument(document) ? kDocumentResourceId : kFrameResourceId);
    RefreshCommands();
}

// The id does not matter: a reset creates new buttons, and refreshing every command puts the right
// state on them.
void CMainFrame::OnToolbarReset(int id) {
    Q_UNUSED(id);
    RefreshCommands();
}

// An id that ForId does not know is ignored, and the current look stays.
void CMainFrame::OnApplicationLook(unsigned id) {
    const std::optional<ApplicationLook> look = ApplicationLook::ForId(id);
    if (!look)
        return;
    m_lookId = id;
    look->Apply();
    if (m_mdiArea != nullptr)
        m_mdiArea->SetBackground(look->workspace);
    ApplyLook();
}

void CMainFrame::ApplyLook() {
    setDockOptions(dockOptions() | AllowTabbedDocks);
    if (m_mdiArea != nullptr)
        m_mdiArea->update();
    update();
    // Stored so that SetContext picks it up at the next start.
    if (m_context.registry != nullptr)
        m_context.registry->WriteInt(kWorkspaceSection, kLookEntry, static_cast<int>(m_lookId));
}

// The choice is written to the configuration file and takes effect only at the next start. Without
// a program folder there is no file to write, and nothing happens.
void CMainFrame::OnLanguage(unsigned id) {
    if (ProgramFolder::Path().isEmpty())
        return;
    ProfileFile config(ConfigIni::Path());
    const QString library = InterfaceLanguage::FromCommand(id)->libraryName;
    // A missing file is first created with the default language; the chosen library is then
    // written over it. written is false when either of the two writes fails.
    const bool written = (config.Exists() ||
                          config.WriteString(ConfigIni::kLangSection, ConfigIni::kLangKey, ConfigIni::kDefaultLang)) &&
                         config.WriteString(ConfigIni::kLangSection, ConfigIni::kLangKey, library);
    const QString title = m_resources->LoadString(kAppTitleId);
    // Saying the language changes at the next start would be untrue when the file kept the old one.
    if (!written) {
        PromptPort::MessageBox(
            m_resources->LoadString(ShellStrings::kSettingsNotWritten).arg(QDir::toNativeSeparators(config.Path())),
            title, MB_OK | MB_ICONERROR);
        return;
    }
    // Changed only after a successful write, so the radio mark always matches the file.
    m_languageId = id;
    PromptPort::MessageBox(m_resources->LoadString(ShellStrings::kLanguageChanged), title, MB_OK);
}

// One dialog at a time: while it exists, the command shows and raises it again instead of making a
// second one.
void CMainFrame::OnViewCustomize() {
    if (!m_customizeDialog) {
        m_customizeDialog = new CToolbarCustomizeDlg(*m_toolbars, this);
        m_customizeDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_customizeDialog->show();
    m_customizeDialog->raise();
}

// Checked by the undo buttons' hook, which tests the dialog for visibility.
CToolbarCustomizeDlg* CMainFrame::CustomizeDialog() const {
    return m_customizeDialog;
}

// Each group command is kept only when its flag from Allowed is true, and every other entry stays.
// With one group holding two documents, for example, both new-group entries stay and the next and
// previous moves go.
std::unique_ptr<QMenu> CMainFrame::BuildMDITabContextMenu(bool tabDropped) {
    const CMDITabGroups::AllowedMoves allowed = m_mdiArea->Allowed();
    const std::pair<unsigned, bool> removals[] = {{kNewHorzTabGroup, allowed.newHorizontalGroup},
                                                  {kNewVertTabGroup, allowed.newVerticalGroup},
                                                  {kMoveToNextTabGroup, allowed.nextGroup},
                                                  {kMoveToPrevTabGroup, allowed.previousGroup},
                                                  {kTabbedDocument, IsBarDocument(MDIGetActive())}};
    return BuildRoutedMenu(tabDropped ? kTabDropMenu : kTabMenu, [&removals](unsigned id) {
        for (const auto& [removed, keep] : removals)
            if (id == removed)
                return keep;
        return true;
    });
}

// The menu's first top-level entry is the popup. Only command entries directly under it are
// filtered, so separators and submenus stay, and with no keep function everything stays. Returns
// null when the menu is missing or has no entries.
std::unique_ptr<QMenu> CMainFrame::BuildResourceMenu(int menuId, const std::function<bool(unsigned id)>& keep) {
    const std::optional<MenuResource> resource = m_resources->Menu(menuId);
    if (!resource || resource->Entries().empty())
        return nullptr;
    // A copy: filtering it leaves the resource's own menu untouched.
    MenuEntry popup = resource->Entries().front();
    if (keep)
        std::erase_if(popup.children, [&keep](const MenuEntry& entry) {
            return entry.kind == MenuEntry::Kind::Command && !keep(static_cast<unsigned>(entry.id));
        });
    // Built without a parent, so the unique_ptr is its only owner.
    return std::unique_ptr<QMenu>(MenuResource::BuildMenu(popup, nullptr));
}

// Binds each direct action that carries a command id to the router and sets its state at once, so
// the menu opens with correct greying. Actions without an id, such as separators, are skipped.
std::unique_ptr<QMenu> CMainFrame::BuildRoutedMenu(int menuId, const std::function<bool(unsigned id)>& keep) {
    std::unique_ptr<QMenu> menu = BuildResourceMenu(menuId, keep);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (const unsigned id = action->data().toUInt(); id != 0) {
            m_router.Bind(*action, id);
            m_router.Refresh(*action);
        }
    }
    return menu;
}

// exec blocks until the menu closes, and the menu is deleted on return.
void CMainFrame::ShowContextMenu(int menuId, const QPoint& globalPos) {
    if (std::unique_ptr<QMenu> menu = BuildRoutedMenu(menuId))
        menu->exec(globalPos);
}

void CMainFrame::OnShowMDITabContextMenu(const QPoint& point, bool tabDropped) {
    if (std::unique_ptr<QMenu> menu = BuildMDITabContextMenu(tabDropped))
        menu->exec(point);
}

// The help id is set only while the manual command runs, so its handler can open help on the
// selected tree node. It is reset afterwards so other routes to the manual carry none.
void CMainFrame::OnHelpKey() {
    m_helpId = SelectedNodeHelpId();
    m_router.Execute(kUserManual);
    m_helpId = kHelpIdNone;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only widgets inside this window count. Dialogs and floating bars are windows of their own,
    // so F1 there is not caught here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        OnHelpKey();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Saved before the project question, so the layout is stored even when the close is then
    // cancelled.
    SaveLayout();
    const auto closeProject = [this] {
        // A normal close asks about unsaved changes through CloseProject. During
        // CloseDroppingChanges the changes are dropped without asking.
        return m_droppingChanges ? m_projectCommands->CloseProject(ProjectCommands::Unsaved::Drop) : CloseProject();
    };
    // Without a loaded project, the window always closes.
    if (IsProjectLoaded() && !closeProject()) {
        event->ignore();
        return;
    }
    event->accept();
}

// close() runs closeEvent before it returns, so the flag is set only for that one call. Returns
// whether the window actually closed.
bool CMainFrame::CloseDroppingChanges() {
    m_droppingChanges = true;
    const bool closed = close();
    m_droppingChanges = false;
    return closed;
}

// Before OnCreate has created the toolbars and the bar documents, nothing is written.
void CMainFrame::SaveLayout() {
    if (m_context.registry == nullptr || m_toolbars == nullptr || m_barDocuments == nullptr)
        return;
    m_context.registry->WriteBinary(kFrameSection, kBarStateEntry, m_barDocuments->SaveFrameState());
    m_toolbars->SaveState(*m_context.registry);
}

void CMainFrame::RestoreLayout() {
    if (m_context.registry == nullptr)
        return;
    m_toolbars->LoadState(*m_context.registry);
    const QByteArray bars = m_context.registry->GetBinary(kFrameSection, kBarStateEntry);
    // With no stored state, the layout from CreateDockingBars stays.
    if (!bars.isEmpty())
        restoreState(bars);
}

// False before OnCreate has created the project commands; the next two methods behave the same
// way.
bool CMainFrame::OpenProjectFile(const QString& path) {
    return m_projectCommands && m_projectCommands->OpenProjectFile(path);
}

bool CMainFrame::IsProjectLoaded() const {
    return m_projectCommands && m_projectCommands->IsProjectLoaded();
}

bool CMainFrame::CloseProject() {
    return m_projectCommands && m_projectCommands->CloseProject();
}

// An open unit is simply activated. Opening a protected unit anew asks for its password each time,
// and a wrong or cancelled password opens nothing. Returns the unit's document.
QObject* CMainFrame::OpenProgramUnit(CLogicProg* unit) {
    if (unit == nullptr)
        return nullptr;
    if (QObject* open = ActivateProgramUnitWindow(unit))
        return open;
    if (unit->GetProtected() != 0 &&
        !AskForPassword(const_cast<ResourceLibrary&>(*m_resources), this,
                        [unit](const QString& password) { return unit->CheckPassword(password); }))
        return nullptr;
    return CreateProgramUnitWindow(unit);
}

// Only documents whose view sits in a tab group count, as OpenViewOf decides.
std::vector<CLogicProgView*> CMainFrame::LadderViews() const {
    std::vector<CLogicProgView*> views;
    if (const CMultiDocTemplate* ladder = DocTemplate(kLadderTemplate))
        for (QObject* document : ladder->GetDocuments())
            if (auto* view = qobject_cast<CLogicProgView*>(OpenViewOf(*document)))
                views.push_back(view);
    return views;
}

CLogicProgView* CMainFrame::FindLadderView(const CLogicProg* unit) const {
    if (unit == nullptr)
        return nullptr;
    for (CLogicProgView* view : LadderViews())
        if (view->GetUnit() == unit)
            return view;
    return nullptr;
}

CLogicProgView* CMainFrame::ActiveLadderView() const {
    QMdiSubWindow* active = MDIGetActive();
    return active ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
}

// Only a unit that already has a view. CreateProgramUnitWindow then finds that view through
// isBound and activates it instead of making a new one.
QObject* CMainFrame::ActivateProgramUnitWindow(CLogicProg* unit) {
    if (FindLadderView(unit) == nullptr)
        return nullptr;
    return CreateProgramUnitWindow(unit);
}

QObject* CMainFrame::CreateProgramUnitWindow(CLogicProg* unit) {
    CMultiDocTemplate* ladder = DocTemplate(kLadderTemplate);
    if (ladder == nullptr || unit == nullptr)
        return nullptr;
    DocumentBinding binding;
    // isBound picks out the open document that shows this unit; bind gives a new document its unit
    // before the frame is created.
    binding.isBound = [unit](const QObject& document) {
        const auto* ladderDocument = qobject_cast<const CLogicProgDoc*>(&document);
        return ladderDocument && ladderDocument->GetUnit() == unit;
    };
    binding.bind = [unit](QObject& document) {
        if (auto* ladderDocument = qobject_cast<CLogicProgDoc*>(&document))
            ladderDocument->SetUnit(unit);
    };
    binding.title = unit->GetName();
    // The CDocument behind the view, or null when no window could be opened.
    return CDocument::OfView(OpenDocumentWindow(*ladder, binding));
}

void CMainFrame::OnOpenProgramUnitMessage(CLogicProg* unit) {
    if (unit == nullptr)
        return;
    OpenProgramUnit(unit);
    EndSymbolTableEdits();
}

QWidget* CMainFrame::OpenCodeFile(CCodeProg* file) {
    return file && m_codeEditors ? m_codeEditors->Open(*file) : nullptr;
}

// The password is asked for only when no editor of this instruction is open yet.
QWidget* CMainFrame::OpenUserInstSource(CUserInst* inst) {
    if (inst == nullptr || !m_codeEditors)
        return nullptr;
    if (m_codeEditors->FindEditor(inst) == nullptr && inst->GetProtected() != 0 &&
        !AskForPassword(const_cast<ResourceLibrary&>(*m_resources), this,
                        [inst](const QString& password) { return inst->CheckPassword(password); }))
        return nullptr;
    return m_codeEditors->Open(*inst);
}

CGEUseStatusView* CMainFrame::OpenElementUsageView() {
    CMultiDocTemplate* usage = DocTemplate(kElementUsageTemplate);
    if (usage == nullptr)
        return nullptr;
    DocumentBinding binding;
    // One window at most: any document of the template is the one.
    binding.isBound = [](const QObject&) { return true; };
    binding.bind = [this](QObject& document) {
        if (auto* usageDocument = qobject_cast<CGEUseStatusDoc*>(&document))
            usageDocument->SetHost(this);
    };
    binding.title = m_resources->LoadString(kElementUsageTitle);
    auto* view = qobject_cast<CGEUseStatusView*>(OpenDocumentWindow(*usage, binding));
    if (view != nullptr)
        view->Activate();
    return view;
}

// The first usage document whose view is in a tab group, or null.
CGEUseStatusView* CMainFrame::ElementUsageView() const {
    const CMultiDocTemplate* usage = DocTemplate(kElementUsageTemplate);
    if (usage == nullptr)
        return nullptr;
    for (QObject* document : usage->GetDocuments())
        if (auto* view = qobject_cast<CGEUseStatusView*>(OpenViewOf(*document)))
            return view;
    return nullptr;
}

QDockWidget* CMainFrame::ProjectBar() const {
    return m_projectBar;
}

CProjectTreeCtrl* CMainFrame::ProjectTree() const {
    return m_projectBar ? m_projectBar->GetTree() : nullptr;
}

void CMainFrame::RebuildProjectTree(bool clearFirst) {
    CProjectTreeCtrl* tree = ProjectTree();
    if (tree == nullptr)
        return;
    // Updates are switched off so the tree paints once, after it has been filled.
    tree->setUpdatesEnabled(false);
    // Without clearFirst, a loaded project's tree is filled again over its existing items.
    if (!IsProjectLoaded() || clearFirst)
        tree->Clear();
    if (IsProjectLoaded()) {
        tree->SetRootText(m_document->GetName());
        tree->SetDeviceItem();
        tree->FillProgramUnits();
        tree->FillUserInsts();
        tree->FillSymbolTables();
        tree->FillSystemSettings();
        tree->AddElementUsageItem();
        tree->FillInstructionLibrary();
    }
    tree->setUpdatesEnabled(true);
    // The usage window is told as well, since its places refer to the project that was just
    // reread.
    if (CGEUseStatusView* usage = ElementUsageView())
        usage->ProjectChanged();
}

void CMainFrame::SetProjectTreeRootText(const QString& text) {
    if (CProjectTreeCtrl* tree = ProjectTree())
        tree->SetRootText(text);
}

void CMainFrame::LoadWatchLists() {
    if (m_watchBar != nullptr)
        m_watchBar->LoadWatchLists();
}

void CMainFrame::ResetWatch() {
    if (m_watchBar != nullptr)
        m_watchBar->ResetWatch();
}

// Only code editors count; ladder and symbol table windows are not asked.
bool CMainFrame::AnyDocumentModified() const {
    return m_codeEditors && m_codeEditors->AnyModified();
}

void CMainFrame::CloseAllDocuments() {
    if (m_codeEditors)
        m_codeEditors->CloseAll();
    // Collected before closing, because LadderViews finds only views still in a tab group.
    const std::vector<CLogicProgView*> ladderViews = LadderViews();
    if (m_mdiArea != nullptr) {
        // A bar shown as a document belongs to no project.
        for (QMdiSubWindow* document : m_mdiArea->Documents())
            if (!IsBarDocument(document))
                document->close();
    }
    // A closed window lingers until the event loop deletes it; its unit may go before.
    for (CLogicProgView* view : ladderViews)
        view->GetDocument().SetUnit(nullptr);
}

// An empty selection when there is no project bar.
CMainFrame::TreeSelection CMainFrame::GetTreeSelection() const {
    const CProjectTreeCtrl* tree = ProjectTree();
    if (tree == nullptr)
        return {};
    return {tree->GetSelectedProgramUnit(), tree->GetSelectedCodeFile(), tree->GetSelectedUserInst(),
            tree->GetSelectedSymbolTable()};
}

void CMainFrame::RefillProjectTree(TreeFolder folder) {
    CProjectTreeCtrl* tree = ProjectTree();
    if (tree == nullptr)
        return;
    switch (folder) {
    case TreeFolder::ProgramBlocks:
        tree->FillProgramUnits();
        // The usage window's places may lie in a unit that went.
        if (CGEUseStatusView* usage = ElementUsageView())
            usage->ProjectChanged();
        break;
    case TreeFolder::UserCode:
        tree->FillUserCode();
        break;
    case TreeFolder::UserInstructions:
        tree->FillUserInsts();
        break;
    case TreeFolder::SymbolTables:
        tree->FillSymbolTables();
        break;
    case TreeFolder::InstructionLibrary:
        tree->FillInstructionLibrary();
        break;
    }
}

// Modal; true only when the dialog ends with OK.
bool CMainFrame::RunProgramUnitDialog(CLogicProg& unit) {
    CLogicProgDlg dialog(const_cast<ResourceLibrary&>(*m_resources), unit, m_code->GetProgramUnits().GetUnits(),
                         m_document->GetConfigCollection().IntProgTypeTable, this);
    return dialog.DoModal() == IDOK;
}

// Null when there are no templates or the index is past the end; with three templates, for
// example, kElementUsageTemplate (3) gives null.
CMultiDocTemplate* CMainFrame::DocTemplate(std::size_t index) const {
    const auto* templates = m_context.templates;
    return templates && index < templates->size() ? (*templates)[index].get() : nullptr;
}

// A document is parented to its view, as OpenDocumentWindow arranges, and the view sits in a
// QMdiSubWindow. The view counts as open only while that window is in a tab group.
QWidget* CMainFrame::OpenViewOf(const QObject& document) const {
    auto* view = qobject_cast<QWidget*>(document.parent());
    const auto* frame = view ? qobject_cast<const QMdiSubWindow*>(view->parentWidget()) : nullptr;
    return frame != nullptr && m_mdiArea != nullptr && m_mdiArea->GroupOf(frame) >= 0 ? view : nullptr;
}

// First looks for an open document the binding accepts; that one is restored if minimised,
// activated and retitled. Otherwise a new document is created and bound before its frame, so the
// view is built on the bound object.
QWidget* CMainFrame::OpenDocumentWindow(CMultiDocTemplate& docTemplate, const DocumentBinding& binding) {
    for (QObject* document : docTemplate.GetDocuments()) {
        QWidget* view = OpenViewOf(*document);
        auto* frame = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
        if (frame == nullptr || !binding.isBound(*document))
            continue;
        if (frame->isMinimized())
            frame->showNormal();
        if (QMdiArea* group = frame->mdiArea())
            group->setActiveSubWindow(frame);
        SetDocumentTitle(*document, *frame, binding.title);
        return view;
    }

    std::unique_ptr<QObject> document = docTemplate.CreateNewDocument();
    binding.bind(*document);
    std::unique_ptr<QMdiSubWindow> frame = docTemplate.CreateNewFrame(*document);
    // The document's unique_ptr still owns it here, so it is deleted on return.
    if (!frame) {
        PromptPort::MessageBox(kFrameNotCreatedText);
        return nullptr;
    }
    QWidget* view = frame->widget();
    // The document goes with its view, wherever the tab groups move the view.
    document->setParent(view);
    QObject& opened = *document.release();
    if (auto* initialised = qobject_cast<CDocument*>(&opened)) {
        // The document is parented to the view by now, so the frame's unique_ptr deletes the
        // frame, the view and the document together.
        if (!initialised->OnNewDocument())
            return nullptr;
        // Closing the document then closes its frame as well.
        DocumentFrame::CloseWithDocument(*initialised, *frame);
    }
    docTemplate.AddDocument(opened);
    SetDocumentTitle(opened, *frame, binding.title);
    // The tab groups take the window over and make it delete itself when closed.
    m_mdiArea->AddDocument(frame.release());
    return view;
}

// The same title goes on the document, its frame and its view.
void CMainFrame::SetDocumentTitle(QObject& document, QMdiSubWindow& frame, const QString& title) {
    if (auto* titled = qobject_cast<CDocument*>(&document))
        titled->SetTitle(title);
    frame.setWindowTitle(title);
    if (QWidget* view = frame.widget())
        view->setWindowTitle(title);
}

bool CMainFrame::OpenSymbolTable(CSymbolTable* table) {
    CProjectManager* project = m_document.get();
    CMultiDocTemplate* symbolTables = DocTemplate(kSymbolTableTemplate);
    if (table == nullptr || symbolTables == nullptr)
        return false;
    DocumentBinding binding;
    binding.isBound = [table](const QObject& document) {
        const auto* symbols = qobject_cast<const CSymbolTableDoc*>(&document);
        return symbols && symbols->GetTable() == table;
    };
    binding.bind = [project, table](QObject& document) {
        if (auto* symbols = qobject_cast<CSymbolTableDoc*>(&document))
            symbols->SetTable(project, table);
    };
    // The table's name is the window title; OpenSymbolTable returns false when no window could be
    // opened.
    binding.title = table->Name();
    return OpenDocumentWindow(*symbolTables, binding) != nullptr;
}

void CMainFrame::EndSymbolTableEdits() {
    const CMultiDocTemplate* symbolTables = DocTemplate(kSymbolTableTemplate);
    if (symbolTables == nullptr)
        return;
    for (const QObject* document : symbolTables->GetDocuments())
        if (auto* view = qobject_cast<CSymbolTableView*>(OpenViewOf(*document)))
            view->GetGrid()->EndEditItem();
}

void CMainFrame::CloseProgramUnitWindow(CLogicProg* unit) {
    CLogicProgView* view = FindLadderView(unit);
    if (auto* frame = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr) {
        // close() lets the frame go by the event loop, so the unit is detached from the
        // still-existing view at once.
        frame->close();
        // A closed window lingers until the event loop deletes it; the unit may go before.
        view->GetDocument().SetUnit(nullptr);
    }
}

void CMainFrame::RetitleProgramUnitWindow(CLogicProg* unit) {
    CLogicProgView* view = FindLadderView(unit);
    if (auto* frame = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr)
        SetDocumentTitle(view->GetDocument(), *frame, unit->GetName());
}

void CMainFrame::RepaintActiveLadderView() {
    if (CLogicProgView* view = ActiveLadderView())
        view->PaintNow();
}

bool CMainFrame::IsLadderViewActive() const {
    return ActiveLadderView() != nullptr;
}

void CMainFrame::InvalidateVisibleLadderViews() {
    for (CLogicProgView* view : LadderViews())
        if (view->isVisible())
            view->Invalidate();
}

// A ladder view's own history first. Otherwise the active widget, when it is a history itself, and
// null when neither applies.
UndoHistory* CMainFrame::ActiveUndoHistory() const {
    if (CLogicProgView* view = ActiveLadderView())
        return &view->GetUndoHistory();
    const QMdiSubWindow* active = MDIGetActive();
    return active != nullptr ? dynamic_cast<UndoHistory*>(active->widget()) : nullptr;
}

void CMainFrame::AttachUndoButtons() {
    CResourceToolBar* toolbar = ToolBar(kMainToolbar);
    if (toolbar == nullptr)
        return;
    // One hook gives the history of the moment; the other tells the buttons whether the customise
    // dialog is showing.
    const CUndoButton::Hooks hooks{[this] { return ActiveUndoHistory(); },
                                   [this] { return CustomizeDialog() != nullptr && CustomizeDialog()->isVisible(); }};
    for (const unsigned id : {UndoHistory::kUndoCommand, UndoHistory::kRedoCommand}) {
        QAction* action = m_commands->Find(id);
        auto* button = action != nullptr ? qobject_cast<QToolButton*>(toolbar->widgetForAction(action)) : nullptr;
        // CUndoButton::Of keeps a button from getting a second undo drop-down when this runs
        // again.
        if (button != nullptr && CUndoButton::Of(*button) == nullptr)
            new CUndoButton(*button, id, *m_resources, hooks);
    }
}

// Forwarded to the build commands, which exist only after OnCreate; so does the updater command
// below.
void CMainFrame::SetBuildLauncher(BuildLauncher* launcher) {
    m_buildCommands->SetBuildLauncher(launcher);
}

void CMainFrame::OnRunUpdater() {
    m_settingsCommands->OnRunUpdater();
}

void CMainFrame::InsertIntoActiveLadderView(int32_t nodeTypeId) {
    if (CLogicProgView* view = ActiveLadderView())
        view->PostInsertLadderNode(nodeTypeId);
}

void CMainFrame::LocateInLadder(const CLocateInfoNode& place) {
    // Opening may ask for a password. When it is refused, FindLadderView finds no view and nothing
    // is located.
    OpenProgramUnit(place.Unit);
    if (CLogicProgView* view = FindLadderView(place.Unit))
        view->LocateInLadder(place);
}

QString CMainFrame::AskSymbolTableName(const CSymbolTable* renamed) {
    CAddUserTableDlg dialog(const_cast<ResourceLibrary&>(*m_resources), GetDocument().GetSymbolTables(), renamed, this);
    // An empty name when the dialog is cancelled.
    return dialog.DoModal() == IDOK ? dialog.GetName() : QString();
}

void CMainFrame::CloseSymbolTableWindow(CSymbolTable* table) {
    const CMultiDocTemplate* symbolTables = DocTemplate(kSymbolTableTemplate);
    if (symbolTables == nullptr)
        return;
    for (const QObject* document : symbolTables->GetDocuments()) {
        const auto* symbols = qobject_cast<const CSymbolTableDoc*>(document);
        QWidget* view = OpenViewOf(*document);
        if (symbols && symbols->GetTable() == table && view)
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
                frame->close();
    }
}

void CMainFrame::AddToRecentFileList(const QString& path) {
    if (m_context.addRecentFile)
        m_context.addRecentFile(path);
}

CDeviceType* CMainFrame::ChooseDeviceType(const CDeviceTypeCollection& catalog, const CDeviceType* current) {
    CDeviceTypeDlg dialog(const_cast<ResourceLibrary&>(*m_resources), catalog, current, this);
    // Null when the dialog is cancelled.
    return dialog.DoModal() == IDOK ? dialog.GetDeviceType() : nullptr;
}

void CMainFrame::CommitEditedSources() {
    if (m_codeEditors)
        m_codeEditors->CommitAll();
}

void CMainFrame::UserFilesAdded() {
    if (CProjectTreeCtrl* tree = ProjectTree())
        tree->RefillUserFiles();
}

void CMainFrame::PostFrameCommand(unsigned commandId) {
    // Runs later on the GUI thread, once the current handler has returned.
    GuiThread::Post(this, [this, commandId] { m_router.Execute(commandId); });
}

void CMainFrame::LoadItemColors() {
    using namespace ConfigIni;
    // A missing configuration file is first written with the defaults. Then each colour key with
    // no value gets its default written back, so the file ends up complete.
    ProfileFile config(Path());
    if (!config.Exists())
        WriteDefaults(config, Writer::MainFrame);
    CProgEditorOption& option = m_document->GetSoftwareConfig().EditorOption();
    // In the order of the keys.
    COLORREF* const colours[] = {&option.progTitleColor, &option.networkTitleColor, &option.networkCommentColor,
                                 &option.symbolColor, &option.addrColor};
    // Keeps the colour table and the key list the same length, so each key fills its own field.
    static_assert(std::size(colours) == kColorKeys.size());
    for (std::size_t i = 0; i < kColorKeys.size(); ++i) {
        const QString key = QString::fromLatin1(kColorKeys[i].key);
        QString value = config.GetString(kItemColorSection, key);
        if (value.isEmpty()) {
            value = DefaultColor(kColorKeys[i], Writer::MainFrame);
            config.WriteString(kItemColorSection, key, value);
        }
        *colours[i] = ParseItemColor(value);
    }
}

// Read as hexadecimal: " ff8000 " gives 0xFF8000, while "-5" and "+1A" both give 0.
COLORREF CMainFrame::ParseItemColor(const QString& text) {
    // Only hexadecimal digits after the prefix count: a sign is no digit, so it ends the number at once.
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')))
        return 0;
    return Crt32::StrToUL(trimmed, 16);
}
