/*
 * Creates and tracks a main window's toolbars: resource toolbars, and user-defined toolbars in the
 * fixed id range kFirstUserToolbarId to kLastUserToolbarId. Every toolbar goes through Adopt,
 * which docks it at the top, forwards its ResetDone signal, adds the customize button once one has
 * been set, and appends it to m_toolbars. The manager also keeps each command's chosen user image.
 * SaveState and LoadState store the user images, the user toolbar names and every toolbar's
 * buttons under one settings section.
 */
#include "shell/CToolbarManager.h"

#include "platform/RegistryKey.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"

#include <QAction>
#include <QMainWindow>

namespace {

const QString kSection = QStringLiteral("Settings/Toolbars");
const QString kUserImagesEntry = QStringLiteral("UserImages");

// Name entries exist only for user toolbar ids. Buttons entries exist for every toolbar id.
QString NameEntry(int id) {
    return QStringLiteral("Name%1").arg(id);
}

QString ButtonsEntry(int id) {
    return QStringLiteral("Buttons%1").arg(id);
}

// Separators are stored as 0, so {57600, 0, 57601} becomes "57600,0,57601".
QString ToText(const std::vector<unsigned>& buttons) {
    QStringList ids;
    for (const unsigned id : buttons)
        ids << QString::number(id);
    return ids.join(u',');
}

// Ids that are no 16-bit command are dropped; a stored list is the user's own data and may be damaged.
std::vector<unsigned> FromText(const QString& text) {
    std::vector<unsigned> buttons;
    // Empty parts are skipped, so "" gives an empty list. "1, x,70000,0" gives {1, 0}.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const unsigned id = part.trimmed().toUInt(&ok);
        if (ok && id <= 0xFFFF)
            buttons.push_back(id);
    }
    return buttons;
}

} // namespace

CToolbarManager::CToolbarManager(QMainWindow& frame, CommandActions& commands, const ResourceLibrary& resources)
    : QObject(&frame), m_frame(frame), m_commands(commands), m_resources(resources) {}

CResourceToolBar* CToolbarManager::CreateResourceToolBar(int id, const QString& title, int hotBitmapId) {
    auto* toolbar = new CResourceToolBar(id, title, m_commands, &m_frame);
    // A toolbar missing from the library is deleted at once and never adopted, so it never appears
    // in m_toolbars.
    if (!toolbar->LoadToolBar(m_resources, hotBitmapId)) {
        delete toolbar;
        return nullptr;
    }
    Adopt(toolbar);
    return toolbar;
}

CResourceToolBar* CToolbarManager::CreateUserToolBar(const QString& name) {
    // The first free id is used, so the ids freed by deletions are filled again from the bottom.
    for (int id = kFirstUserToolbarId; id <= kLastUserToolbarId; ++id) {
        if (Find(id) != nullptr)
            continue;
        auto* toolbar = new CResourceToolBar(id, name, m_commands, &m_frame);
        Adopt(toolbar);
        return toolbar;
    }
    return nullptr;
}

bool CToolbarManager::DeleteUserToolBar(CResourceToolBar* toolbar) {
    // The call fails for null, for resource toolbars, and for toolbars this manager does not hold.
    if (toolbar == nullptr || !toolbar->IsUserDefined() || !m_toolbars.removeOne(toolbar))
        return false;
    m_frame.removeToolBar(toolbar);
    // Deletion waits for the event loop, so a caller that still holds the pointer in the current
    // slot is not left with a dead object. Find stops returning it at once.
    toolbar->deleteLater();
    return true;
}

QString CToolbarManager::FreeUserToolBarName(const QString& pattern) const {
    QStringList taken;
    for (const CResourceToolBar* toolbar : m_toolbars)
        if (toolbar->IsUserDefined())
            taken << toolbar->windowTitle();
    // One more number than there are names is enough to find a free one.
    int number = 1;
    // With n names, at most n of the numbers 1 to n+1 are taken. For the pattern "Toolbar %1" with
    // names "Toolbar 1" and "Toolbar 3", 1 is taken and 2 is free, giving "Toolbar 2".
    while (number <= taken.size() && taken.contains(pattern.arg(number)))
        ++number;
    return pattern.arg(number);
}

CResourceToolBar* CToolbarManager::Find(int id) const {
    for (CResourceToolBar* toolbar : m_toolbars)
        if (toolbar->Id() == id)
            return toolbar;
    return nullptr;
}

void CToolbarManager::SetCustomizeButton(unsigned command, const QString& caption, const QString& userToolbarCaption) {
    m_customizeCommand = command;
    // The command exists from now on, not from the first opening of a button's menu, so the customisation's
    // command list is the same at every opening.
    m_commands.Action(command);
    m_customizeCaption = caption;
    m_userCustomizeCaption = userToolbarCaption;
    // Toolbars that already exist get the button here; Adopt gives it to toolbars made later.
    for (CResourceToolBar* toolbar : m_toolbars)
        AddCustomizeButton(*toolbar);
}

void CToolbarManager::AddCustomizeButton(CResourceToolBar& toolbar) {
    toolbar.AddCustomizeButton(m_customizeCommand,
                               toolbar.IsUserDefined() ? m_userCustomizeCaption : m_customizeCaption, m_resources);
}

void CToolbarManager::Adopt(CResourceToolBar* toolbar) {
    m_frame.addToolBar(Qt::TopToolBarArea, toolbar);
    connect(toolbar, &CResourceToolBar::ResetDone, this, &CToolbarManager::ToolbarReset);
    // Until SetCustomizeButton has run, the command is 0 and toolbars get no customize button.
    if (m_customizeCommand != 0)
        AddCustomizeButton(*toolbar);
    m_toolbars.append(toolbar);
}

bool CToolbarManager::SetCommandImage(unsigned command, int imageIndex) {
    // Any index outside the loaded images is rejected, so SetUserImages must run before LoadState,
    // or every stored choice is dropped.
    if (imageIndex < 0 || imageIndex >= m_userImages.size())
        return false;
    m_commands.Action(command)->setIcon(QIcon(m_userImages[imageIndex]));
    // A later choice for the same command replaces the earlier one, and this map is what SaveState
    // writes.
    m_commandImages.insert(command, imageIndex);
    return true;
}

void CToolbarManager::SaveState(RegistryKey& key) const {
    QStringList images;
    for (auto image = m_commandImages.cbegin(); image != m_commandImages.cend(); ++image)
        images << QStringLiteral("%1:%2").arg(image.key()).arg(image.value());
    key.WriteString(kSection, kUserImagesEntry, images.join(u','));
    for (int id = kFirstUserToolbarId; id <= kLastUserToolbarId; ++id) {
        const CResourceToolBar* toolbar = Find(id);
        // Free ids get an empty name, which clears a deleted toolbar's entry, because LoadState
        // skips empty names.
        key.WriteString(kSection, NameEntry(id), toolbar ? toolbar->windowTitle() : QString());
    }
    for (const CResourceToolBar* toolbar : m_toolbars)
        key.WriteString(kSection, ButtonsEntry(toolbar->Id()), ToText(toolbar->Buttons()));
}

void CToolbarManager::LoadState(const RegistryKey& key) {
    // User toolbars are recreated first so that the buttons loop below also reaches them. Ids that
    // already have a toolbar are skipped.
    for (int id = kFirstUserToolbarId; id <= kLastUserToolbarId; ++id) {
        const QString name = key.GetString(kSection, NameEntry(id));
        if (name.isEmpty() || Find(id) != nullptr)
            continue;
        auto* toolbar = new CResourceToolBar(id, name, m_commands, &m_frame);
        Adopt(toolbar);
    }
    for (const QString& pair : key.GetString(kSection, kUserImagesEntry).split(u',', Qt::SkipEmptyParts)) {
        // "32771:2" becomes "32771,2" and then {32771, 2}. A pair with a bad number, a number
        // above 0xFFFF, or a different count of numbers is ignored.
        const std::vector<unsigned> numbers = FromText(QString(pair).replace(u':', u','));
        if (numbers.size() == 2)
            SetCommandImage(numbers[0], static_cast<int>(numbers[1]));
    }
    for (CResourceToolBar* toolbar : m_toolbars) {
        // The default "-" tells a missing entry apart from a stored empty list. A missing entry
        // keeps the resource buttons; an empty list leaves the toolbar with no buttons.
        const QString stored = key.GetString(kSection, ButtonsEntry(toolbar->Id()), QStringLiteral("-"));
        if (stored != QStringLiteral("-"))
            toolbar->SetButtons(FromText(stored));
    }
}
