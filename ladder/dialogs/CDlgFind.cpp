/*
 * The find page of the find, replace and go-to dialog. It fills its find box from the shared
 * history and hands each find request to the dialog as criteria. Address mode and instruction mode
 * switch the instruction button on and off. An instruction chosen from that button's category menu
 * puts its name into the find box.
 */
#include "ladder/dialogs/CDlgFind.h"

#include "ladder/CFindReplaceInfo.h"
#include "ladder/FindStringIds.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/CLadderNodeMenu.h"
#include "platform/PromptPort.h"
#include "project/CConfigCollection.h"
#include "project/CInstType.h"
#include "project/CLadderNodeType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kFindNext = 1267;
constexpr int kMore = 1268;
constexpr int kDirectionLabel = 1279;
constexpr int kInstructionButton = 1264;
constexpr int kAddressMode = 1287;
constexpr int kInstructionMode = 1293;
} // namespace

CDlgFind::CDlgFind(CDlgFindReplaceGo& dialog, CFindReplaceInfo& history)
    : FindPageBase(dialog, kTemplateId), m_history(history), m_instructionMenu(std::make_unique<CLadderNodeMenu>()) {
    // Walks the history from its end, so its last text becomes the combo's top item.
    for (auto text = history.find.history.crbegin(); text != history.find.history.crend(); ++text)
        m_findText->addItem(*text);
    // Selects the top item, or nothing when the history is empty.
    m_findText->setCurrentIndex(m_findText->count() > 0 ? 0 : -1);
    FillDirections(PromptPort::LoadString(FindStringId::DirectionUp),
                   PromptPort::LoadString(FindStringId::DirectionDown), history.find.direction);
    // The page starts collapsed, and the dialog is asked to take the collapsed height.
    HideAll({1270, 1278, kDirectionLabel, kMore});
    m_collapsed = true;
    dialog.PostExpand(false);
    // These four options are checked and then hidden, so they stay on without being shown.
    CheckAll({1283, 1284, 1285, 1286});
    HideAll({1283, 1284, 1285, 1286});
    // Address mode starts checked, which is why the instruction button starts hidden.
    CheckAll({1292, kAddressMode});
    HideAll({1288, 1289, 1290, kInstructionButton});

    auto* instructionButton = Control<QPushButton>(kInstructionButton);
    // Without a project document the category menu stays empty.
    if (CProjectManager* document = GetProjectManager()) {
        const CConfigCollection& catalogs = document->GetConfigCollection();
        m_instructionMenu->BuildCategoryMenu(catalogs.LadderNodeTypeTable, catalogs.InstTypeTable);
    }
    instructionButton->setMenu(m_instructionMenu.get());
    // Each menu action's data holds a ladder node type id.
    QObject::connect(m_instructionMenu.get(), &QMenu::triggered, m_page,
                     [this](QAction* action) { OnInstructionChosen(action->data().toInt()); });

    QObject::connect(Control<QPushButton>(kFindNext), &QPushButton::clicked, m_page, [this] { OnFindNext(); });
    QObject::connect(Control<QPushButton>(kMore), &QPushButton::clicked, m_page, [this] { ToggleCollapsed(); });
    QObject::connect(m_direction, &QComboBox::currentIndexChanged, m_page,
                     [this](int index) { OnDirectionChange(index); });
    QObject::connect(Control<QRadioButton>(kInstructionMode), &QRadioButton::clicked, instructionButton,
                     &QWidget::show);
    QObject::connect(Control<QRadioButton>(kAddressMode), &QRadioButton::clicked, instructionButton,
                     &QWidget::hide);
}

CDlgFind::~CDlgFind() = default;

void CDlgFind::OnFindNext() {
    const QString text = m_findText->currentText();
    // Only a text the history reports as added is put at the top, so repeats stay out of the list.
    if (m_history.AddFindHistory(text))
        m_findText->insertItem(0, text);
    // The history is updated before the check, so a text the check rejects is still kept.
    if (!CheckFindText(text))
        return;
    CFindInfo criteria = ReadCriteria();
    // The mode is set after ReadCriteria and overrides whatever value that left in the criteria.
    criteria.instructionMode = Control<QRadioButton>(kInstructionMode)->isChecked() ? 1 : 0;
    m_dialog.PostFindNext(criteria);
}

void CDlgFind::OnDirectionChange(int index) {
    // An index of -1 comes from a combo with no selection and changes nothing.
    if (index < 0)
        return;
    // Stored in the shared history, so the chosen direction outlives this page.
    m_history.find.direction = quint16(index);
    SetOptionsLabel();
}

void CDlgFind::OnInstructionChosen(int nodeTypeId) {
    const CLadderNodeType* type = FindLadderNodeType(nodeTypeId);
    CProjectManager* document = GetProjectManager();
    // A missing type, project or instruction leaves the find text as it was.
    const CInstType* inst = type && document ? type->GetInstType(document->GetConfigCollection().InstTypeTable)
                                             : nullptr;
    if (inst)
        m_findText->setCurrentText(inst->Name);
}
