/*
 * Edits the toolbars of a CToolbarManager through three lists and six buttons: its toolbars, its
 * named commands and its user images. Each list item keeps its toolbar or command id under
 * kIdRole. SelectedToolbar and SelectedCommand map the current rows back to a toolbar and a
 * command id. Every button slot changes the manager or the selected toolbar and then calls
 * UpdateButtons, which works out again from the current rows which buttons can act. Checking or
 * unchecking a toolbar item shows or hides that toolbar.
 */
#include "shell/CToolbarCustomizeDlg.h"

#include "platform/widgets/ResourceLibrary.h"
#include "shell/CResourceToolBar.h"
#include "shell/CToolbarManager.h"
#include "shell/CommandActions.h"
#include "shell/ShellStrings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {
// Toolbar items keep their toolbar id under this role and command items their command id, so a row
// can be mapped back after the lists are rebuilt.
constexpr int kIdRole = Qt::UserRole;
} // namespace

CToolbarCustomizeDlg::CToolbarCustomizeDlg(CToolbarManager& toolbars, QWidget* parent)
    : QDialog(parent), m_toolbars(toolbars), m_toolbarList(new QListWidget(this)), m_commandList(new QListWidget(this)),
      m_imageList(new QListWidget(this)) {
    const ResourceLibrary& strings = toolbars.Resources();
    setWindowTitle(strings.LoadString(ShellStrings::kCustomizeTitle));
    setObjectName(QStringLiteral("CToolbarCustomizeDlg"));
    m_newButton = new QPushButton(strings.LoadString(ShellStrings::kNewToolbar), this);
    m_deleteButton = new QPushButton(strings.LoadString(ShellStrings::kDeleteToolbar), this);
    m_resetButton = new QPushButton(strings.LoadString(ShellStrings::kResetButton), this);
    m_addButton = new QPushButton(strings.LoadString(ShellStrings::kAddToToolbar), this);
    m_removeButton = new QPushButton(strings.LoadString(ShellStrings::kRemoveFromToolbar), this);
    m_imageButton = new QPushButton(strings.LoadString(ShellStrings::kSetButtonImage), this);
    m_imageList->setViewMode(QListView::IconMode);
    m_imageList->setIconSize(QSize(16, 16));
    m_commandList->setIconSize(QSize(16, 16));
    // Images are added in order, so an item's row is the image index that OnSetImage passes to
    // SetCommandImage.
    for (const QPixmap& image : toolbars.UserImages())
        new QListWidgetItem(QIcon(image), QString(), m_imageList);
    auto* close = new QDialogButtonBox(this);
    close->addButton(strings.LoadString(ShellStrings::kClose), QDialogButtonBox::RejectRole);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(strings.LoadString(ShellStrings::kToolbarsLabel), this), 0, 0);
    layout->addWidget(new QLabel(strings.LoadString(ShellStrings::kCommandsLabel), this), 0, 2);
    layout->addWidget(m_toolbarList, 1, 0);
    auto* toolbarButtons = new QVBoxLayout;
    for (QPushButton* button : {m_newButton, m_deleteButton, m_resetButton})
        toolbarButtons->addWidget(button);
    toolbarButtons->addStretch();
    layout->addLayout(toolbarButtons, 1, 1);
    layout->addWidget(m_commandList, 1, 2);
    auto* commandButtons = new QVBoxLayout;
    for (QPushButton* button : {m_addButton, m_removeButton, m_imageButton})
        commandButtons->addWidget(button);
    commandButtons->addStretch();
    layout->addLayout(commandButtons, 1, 3);
    layout->addWidget(new QLabel(strings.LoadString(ShellStrings::kUserImagesLabel), this), 0, 4);
    layout->addWidget(m_imageList, 1, 4);
    layout->addWidget(close, 2, 0, 1, 5);

    connect(m_newButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnNewToolbar);
    connect(m_deleteButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnDeleteToolbar);
    connect(m_resetButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnResetToolbar);
    connect(m_addButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnAddCommand);
    connect(m_removeButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnRemoveCommand);
    connect(m_imageButton, &QPushButton::clicked, this, &CToolbarCustomizeDlg::OnSetImage);
    connect(m_imageList, &QListWidget::currentRowChanged, this, &CToolbarCustomizeDlg::UpdateButtons);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_toolbarList, &QListWidget::currentRowChanged, this, &CToolbarCustomizeDlg::UpdateButtons);
    connect(m_commandList, &QListWidget::currentRowChanged, this, &CToolbarCustomizeDlg::UpdateButtons);
    // itemChanged also fires when a check box is toggled; FillToolbars blocks signals so that
    // setting the initial check states does not call setVisible.
    connect(m_toolbarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (CResourceToolBar* toolbar = m_toolbars.Find(item->data(kIdRole).toInt()))
            toolbar->setVisible(item->checkState() == Qt::Checked);
    });
    // FillCommands sets no current row, so the command buttons start disabled until the user picks
    // a command; UpdateButtons runs last so it sees both filled lists.
    FillToolbars();
    FillCommands();
    UpdateButtons();
}

void CToolbarCustomizeDlg::FillToolbars() {
    // Without the blocker, setCheckState on each new item would reach the itemChanged lambda and
    // show or hide toolbars while the list is being rebuilt.
    const QSignalBlocker blocker(m_toolbarList);
    // The row is read before clear() so the selection keeps its place after a create or delete.
    const int row = m_toolbarList->currentRow();
    m_toolbarList->clear();
    for (const CResourceToolBar* toolbar : m_toolbars.ToolBars()) {
        auto* item = new QListWidgetItem(toolbar->windowTitle(), m_toolbarList);
        item->setData(kIdRole, toolbar->Id());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(toolbar->isVisibleTo(parentWidget()) ? Qt::Checked : Qt::Unchecked);
    }
    // No selection (-1) becomes row 0, and a row past the end becomes the last row. For example,
    // deleting row 2 of 3 gives min(2, 1) = 1. An empty list gives -1, which means no row.
    m_toolbarList->setCurrentRow(std::min(std::max(row, 0), m_toolbarList->count() - 1));
}

void CToolbarCustomizeDlg::FillCommands() {
    // Commands without an image get an empty one of the same size, so every name starts at the same column.
    QPixmap blank(m_commandList->iconSize());
    blank.fill(Qt::transparent);
    const QIcon noImage(blank);
    CommandActions& commands = m_toolbars.Commands();
    QList<unsigned> ids = commands.Ids();
    // The list is ordered by command id, not by the order in which the actions were created.
    std::sort(ids.begin(), ids.end());
    for (const unsigned id : ids) {
        const QAction* action = commands.Find(id);
        // A command has a name when its prompt gives a tooltip or a menu gives a caption.
        QString name = action->toolTip();
        if (name.isEmpty())
            name = action->text().section(u'\t', 0, 0).remove(u'&');
        // Commands with neither a tooltip nor a caption are left out of the list, so they cannot
        // be added to a toolbar.
        if (name.isEmpty())
            continue;
        auto* item = new QListWidgetItem(action->icon().isNull() ? noImage : action->icon(), name, m_commandList);
        item->setData(kIdRole, id);
    }
}

CResourceToolBar* CToolbarCustomizeDlg::SelectedToolbar() const {
    const QListWidgetItem* item = m_toolbarList->currentItem();
    return item ? m_toolbars.Find(item->data(kIdRole).toInt()) : nullptr;
}

unsigned CToolbarCustomizeDlg::SelectedCommand() const {
    const QListWidgetItem* item = m_commandList->currentItem();
    return item ? item->data(kIdRole).toUInt() : 0;
}

void CToolbarCustomizeDlg::UpdateButtons() {
    const CResourceToolBar* toolbar = SelectedToolbar();
    const unsigned command = SelectedCommand();
    // With no toolbar the list is empty, so onToolbar is false.
    const std::vector<unsigned> buttons = toolbar ? toolbar->Buttons() : std::vector<unsigned>();
    // A command id of 0 means no command row is selected. Separators are also stored as 0, but Add
    // and Remove check command != 0 separately.
    const bool onToolbar = std::find(buttons.begin(), buttons.end(), command) != buttons.end();
    // Only user-defined toolbars can be deleted, and only resource toolbars have buttons to reset
    // to.
    m_deleteButton->setEnabled(toolbar && toolbar->IsUserDefined());
    m_resetButton->setEnabled(toolbar && !toolbar->IsUserDefined());
    m_addButton->setEnabled(toolbar && command != 0 && !onToolbar);
    m_removeButton->setEnabled(toolbar && command != 0 && onToolbar);
    // Setting an image needs no toolbar, because the image belongs to the command wherever it
    // appears.
    m_imageButton->setEnabled(command != 0 && m_imageList->currentRow() >= 0);
}

void CToolbarCustomizeDlg::OnNewToolbar() {
    const QString name =
        m_toolbars.FreeUserToolBarName(m_toolbars.Resources().LoadString(ShellStrings::kUserToolbarName));
    // CreateUserToolBar returns null when all ten ids are in use; the list is refreshed either
    // way.
    if (CResourceToolBar* toolbar = m_toolbars.CreateUserToolBar(name))
        toolbar->show();
    FillToolbars();
    // Adopt appends each new toolbar to the end of the manager's list, so the last row is the new
    // one. If creation failed, the last existing toolbar is selected instead.
    m_toolbarList->setCurrentRow(m_toolbarList->count() - 1);
    UpdateButtons();
}

void CToolbarCustomizeDlg::OnDeleteToolbar() {
    // The manager rejects null and resource toolbars. It removes the toolbar from its list before
    // the delayed deletion, so FillToolbars no longer lists it.
    m_toolbars.DeleteUserToolBar(SelectedToolbar());
    FillToolbars();
    UpdateButtons();
}

void CToolbarCustomizeDlg::OnResetToolbar() {
    if (CResourceToolBar* toolbar = SelectedToolbar())
        toolbar->Reset();
    UpdateButtons();
}

void CToolbarCustomizeDlg::OnAddCommand() {
    // The command id is checked again because the slot is public and can be called while the
    // button is disabled.
    if (CResourceToolBar* toolbar = SelectedToolbar(); toolbar && SelectedCommand() != 0)
        toolbar->AddButton(SelectedCommand());
    UpdateButtons();
}

void CToolbarCustomizeDlg::OnRemoveCommand() {
    CResourceToolBar* toolbar = SelectedToolbar();
    if (toolbar == nullptr)
        return;
    std::vector<unsigned> buttons = toolbar->Buttons();
    // Every occurrence of the command is removed, not only the first.
    buttons.erase(std::remove(buttons.begin(), buttons.end(), SelectedCommand()), buttons.end());
    toolbar->SetButtons(buttons);
    UpdateButtons();
}

void CToolbarCustomizeDlg::OnSetImage() {
    const unsigned command = SelectedCommand();
    // SetCommandImage rejects row -1 (no image chosen), and then the icon is left as it was.
    if (command != 0 && m_toolbars.SetCommandImage(command, m_imageList->currentRow()))
        m_commandList->currentItem()->setIcon(m_toolbars.Commands().Action(command)->icon());
}
