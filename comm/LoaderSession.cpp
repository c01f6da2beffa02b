/*
 * Gathers what a loader road uses across the dialog: string lookup with simple substitution,
 * message boxes captioned with the product name, status text on the panel, and the connect
 * sequence. ConnectStep reloads the connection settings into m_settings before it connects.
 * Reconnect and ShowConnectionFailure then use those stored settings, so ConnectStep must run
 * first in a road.
 */
#include "comm/LoaderSession.h"

#include "comm/CQVCommTool.h"
#include "comm/ConnectionFailureBox.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderStrings.h"
#include "platform/PromptPort.h"
#include "project/FormatNumbers.h"

LoaderSession::LoaderSession(const CommTimings& timings, const LoaderProjectPolicy& policy, LoaderPanel& panel)
    : m_timings(timings), m_policy(policy), m_panel(panel) {}

QString LoaderSession::Text(int stringId) {
    return PromptPort::LoadString(stringId);
}

QString LoaderSession::Text(int stringId, const QString& value) {
    QString text = Text(stringId);
    // Only the first "%s" is replaced; a text without one comes back unchanged and `value` is
    // dropped.
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    return at < 0 ? text : text.replace(at, 2, value);
}

QString LoaderSession::Text(int stringId, int number) {
    return FormatNumbers(Text(stringId), {number});
}

int LoaderSession::Box(const QString& text, unsigned style) const {
    MessageBoxRequest request;
    request.text = text;
    request.caption = Text(LoaderStrings::kProductName);
    request.style = style;
    // The panel's window owns the box, or none when it returns null.
    request.parent = m_panel.PromptParent();
    return PromptPort::MessageBox(request);
}

int LoaderSession::PlainBox(int stringId, unsigned style) const {
    return PromptPort::MessageBox(stringId, style);
}

void LoaderSession::ShowConnectionFailure() const {
    ::ShowConnectionFailure(m_settings.ConnectionType, Text(LoaderStrings::kProductName));
}

void LoaderSession::SetStatus(int stringId) const {
    m_panel.SetStatusText(Text(stringId));
}

bool LoaderSession::ConnectStep(CQVCommTool& tool, PlcInfo& info) {
    m_settings.LoadCommSettings();
    if (!Reconnect(tool))
        return false;
    if (!tool.GetPlcInfo(info)) {
        // Closing here keeps the rule that a false return leaves the link closed.
        Box(LoaderStrings::kInfoFailed, MB_ICONERROR);
        tool.Disconnect();
        return false;
    }
    return true;
}

bool LoaderSession::Reconnect(CQVCommTool& tool) const {
    if (tool.Connect(m_settings))
        return true;
    ShowConnectionFailure();
    return false;
}
