/*
 * Fills the element entry's category menu from the model's node type table. It makes one submenu
 * per category key, each captioned by a prompt string, then adds one action per node type whose
 * category matches a key. The action's data is the node type id.
 */
#include "ladder/dialogs/CLadderNodeMenu.h"

#include "platform/PromptPort.h"
#include "project/CInstType.h"
#include "project/CLadderNodeType.h"

#include <array>

namespace {

// Category i takes caption string kFirstCategoryCaption + i, so the order of kCategoryKeys must
// follow the caption strings; the third key, "ProgFlowNode", takes 535 + 2 = 537.
constexpr int kFirstCategoryCaption = 535;
constexpr int kPulseSuffix = 688;
const QString kUserInstCategory = QStringLiteral("UserInstNode");

const std::array<QString, CLadderNodeMenu::kCategories> kCategoryKeys = {
    QStringLiteral("BasicNode"),      QStringLiteral("StepNode"),      QStringLiteral("ProgFlowNode"),
    QStringLiteral("TimerNode"),      QStringLiteral("CountNode"),     QStringLiteral("CmpContactNode"),
    QStringLiteral("MathNode"),       QStringLiteral("MoveOrCmpNode"), QStringLiteral("ShiftNode"),
    QStringLiteral("DataProcessNode"), QStringLiteral("FloatNode"),    QStringLiteral("HighSpeedNode"),
    QStringLiteral("ExtDeviceNode"),  kUserInstCategory};

} // namespace

void CLadderNodeMenu::BuildCategoryMenu(const CLadderNodeTypeTable& nodeTypes, const CInstTypeTable& instTypes) {
    // Clearing first keeps a rebuild from adding a second set of fourteen submenus.
    clear();
    std::array<QMenu*, kCategories> submenus{};
    for (int i = 0; i < kCategories; ++i)
        submenus[i] = addMenu(PromptPort::LoadString(kFirstCategoryCaption + i));
    for (const CLadderNodeType* type : nodeTypes.Records()) {
        const auto category = std::find(kCategoryKeys.begin(), kCategoryKeys.end(), type->Category);
        // A node type whose category is none of the keys gets no menu item.
        if (category == kCategoryKeys.end())
            continue;
        QString text = type->Name + QLatin1Char(':') + type->Discription;
        // Only user instructions look up their instruction type, and only a pulse one gets the
        // suffix.
        if (type->Category == kUserInstCategory) {
            const CInstType* inst = instTypes.FindInstType(type->ID);
            if (inst && inst->Pulse)
                text += PromptPort::LoadString(kPulseSuffix);
        }
        // The key's position picks the submenu, so a "TimerNode" type lands in the fourth.
        submenus[category - kCategoryKeys.begin()]->addAction(text)->setData(type->ID);
    }
}
