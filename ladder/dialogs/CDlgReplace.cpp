/*
 * Sets up the replace page from saved history and turns its buttons into find or replace requests
 * queued on the owning dialog. The constructor fills both combos newest first, sets the direction
 * choices, starts the page collapsed with some option boxes checked and hidden, and connects the
 * four buttons. Find next sends the shared criteria with fixed address and instruction modes.
 * Replace and replace all first check the two texts, then copy the options ReadCriteria gives into
 * a CReplaceInfo.
 */
#include "ladder/dialogs/CDlgReplace.h"

#include "ladder/CFindReplaceInfo.h"
#include "ladder/FindStringIds.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "platform/PromptPort.h"

#include <QComboBox>
#include <QPushButton>

namespace {
constexpr int kFindNext = 1267;
constexpr int kMore = 1268;
constexpr int kReplace = 1271;
constexpr int kReplaceAll = 1272;
constexpr int kReplaceText = 1293;

void FillHistory(QComboBox& combo, const QStringList& history) {
    // Walks the history backwards so its last entry becomes item 0 and the shown text: {"a", "b"}
    // lists "b", "a" and shows "b"; an empty history leaves index -1 and no text.
    for (auto text = history.crbegin(); text != history.crend(); ++text)
        combo.addItem(*text);
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void WarnReplace(int stringId) {
    PromptPort::MessageBox(PromptPort::LoadString(stringId), PromptPort::LoadString(FindStringId::ReplaceTab),
                           MB_ICONWARNING | MB_TOPMOST);
}
} // namespace

CDlgReplace::CDlgReplace(CDlgFindReplaceGo& dialog, const CFindReplaceInfo& history)
    : FindPageBase(dialog, kTemplateId), m_replaceText(Control<QComboBox>(kReplaceText)) {
    FillHistory(*m_findText, history.replace.findHistory);
    FillHistory(*m_replaceText, history.replace.replaceHistory);
    // The replace page's direction texts are its own and a change of them does nothing.
    FillDirections(QStringLiteral("向上"), QStringLiteral("向下"), history.replace.direction);
    // The page opens collapsed, these controls hidden and m_collapsed set to match, for
    // ToggleCollapsed to start from.
    HideAll({1270, 1278, 1279});
    m_collapsed = true;
    // Boxes 1283 to 1286 are checked before they are hidden, so they keep that state out of view;
    // 1292 is checked and stays visible.
    CheckAll({1283, 1284, 1285, 1286});
    HideAll({1283, 1284, 1285, 1286});
    CheckAll({1292});
    HideAll({1287, 1288, 1289, 1290});

    QObject::connect(Control<QPushButton>(kFindNext), &QPushButton::clicked, m_page, [this] { OnFindNext(); });
    QObject::connect(Control<QPushButton>(kReplace), &QPushButton::clicked, m_page, [this] { OnReplace(false); });
    QObject::connect(Control<QPushButton>(kReplaceAll), &QPushButton::clicked, m_page, [this] { OnReplace(true); });
    QObject::connect(Control<QPushButton>(kMore), &QPushButton::clicked, m_page, [this] { ToggleCollapsed(); });
}

void CDlgReplace::OnFindNext() {
    if (!CheckFindText(m_findText->currentText()))
        return;
    CFindInfo criteria = ReadCriteria();
    // Find next on this page always searches with addressMode 1 and instructionMode 0, whatever
    // ReadCriteria returned.
    criteria.addressMode = 1;
    criteria.instructionMode = 0;
    m_dialog.PostFindNext(criteria);
}

void CDlgReplace::OnReplace(bool all) {
    const QString find = m_findText->currentText();
    const QString replace = m_replaceText->currentText();
    // Both texts must be non-empty and differ; the comparison is case-sensitive, so "X1" to "X1"
    // warns and posts nothing while "x1" to "X1" passes.
    if (find.isEmpty() || replace.isEmpty()) {
        WarnReplace(FindStringId::ReplaceTextMissing);
        return;
    }
    if (find == replace) {
        WarnReplace(FindStringId::ReplaceTextsEqual);
        return;
    }
    const CFindInfo options = ReadCriteria();
    CReplaceInfo criteria;
    criteria.findText = find;
    criteria.replaceText = replace;
    criteria.matchCase = options.matchCase;
    criteria.wholeWord = options.wholeWord;
    criteria.unitComments = options.unitComments;
    criteria.networkTitles = options.networkTitles;
    criteria.networkComments = options.networkComments;
    // Program code comes straight from box 1286, hidden and checked since the constructor, as 1 or
    // 0.
    criteria.programCode = Button(1286)->isChecked() ? 1 : 0;
    criteria.acrossNetworks = options.acrossNetworks;
    criteria.address = options.addressMode;
    criteria.symbol = options.symbolMode;
    criteria.wiring = options.wiring;
    criteria.comments = options.comments;
    criteria.firstNetwork = options.firstNetwork;
    criteria.lastNetwork = options.lastNetwork;
    criteria.direction = options.direction;
    m_dialog.PostReplace(criteria, all);
}
