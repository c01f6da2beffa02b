/*
 * Handlers for the communication parameters, the software options, the updater and the ladder
 * views' operand display mode. The display-mode commands are mapped as an id range, and each id's
 * offset from kShowSymbols is the stored displayMode.
 */
#include "shell/SettingsCommands.h"

#include "comm/dialogs/CCommParaDlg.h"
#include "config/CSoftwareConfigSheet.h"
#include "platform/CommandTarget.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"

#include <QProcess>

namespace {
// String id of the message shown when the updater process cannot be started.
constexpr int kUpdaterFailedText = 850;
} // namespace

SettingsCommands::SettingsCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources)
    : m_frame(frame), m_document(document), m_resources(resources) {}

void SettingsCommands::Map(CCmdTarget& target) {
    target.MapCommand(kCommParameters, [this] { OnCommParameters(); });
    target.MapCommand(kCheckUpdate, [this] { OnCheckUpdate(); });
    target.MapCommand(kSoftwareOptions, [this] { OnSoftwareOptions(); });
    target.MapCommandRange(kShowSymbols, kShowBoth, [this](unsigned id) { OnOperandDisplayMode(id); });
    target.MapUpdateRange(kShowSymbols, kShowBoth, [this](CCmdUI& ui) {
        const int mode = m_document.GetSoftwareConfig().EditorOption().displayMode;
        // A mode entry is enabled only while a ladder view is active and that mode is not the
        // current one; for example, with displayMode 1 the id kShowSymbols + 1 is greyed.
        ui.Enable(m_frame.IsLadderViewActive() && static_cast<int>(ui.ID() - kShowSymbols) != mode);
    });
}

void SettingsCommands::OnCommParameters() {
    CCommParaDlg(m_resources, &m_frame).DoModal();
}

void SettingsCommands::OnSoftwareOptions() {
    CSoftwareConfigSheet(m_resources, m_document.GetSoftwareConfig().EditorOption()).DoModal();
    // Whatever the answer: a colour may have been written before a later page refused. The colours are drawn, not
    // laid out, so the ladder windows in sight are drawn again for them.
    m_frame.InvalidateVisibleLadderViews();
}

void SettingsCommands::OnOperandDisplayMode(unsigned id) {
    // kShowSymbols gives displayMode 0, and each later id in the range adds one.
    m_document.GetSoftwareConfig().EditorOption().displayMode = static_cast<int>(id - kShowSymbols);
}

void SettingsCommands::OnRunUpdater() {
    const bool started = QProcess::startDetached(ProgramFolder::File(QStringLiteral("Updater")), {},
                                                 ProgramFolder::Path());
    // A failed start is reported only when m_updaterAsked is set; otherwise it passes silently.
    if (!started && m_updaterAsked)
        PromptPort::MessageBox(kUpdaterFailedText);
}
