/*
 * Records what update handlers set on a CCmdUI and maps command ids to handlers that OnCmdMsg
 * finds and runs. Command and Probe share the command map, so Probe answers true exactly when
 * Command would run a handler.
 */
#include "platform/CommandTarget.h"

#include <QAction>
#include <algorithm>

void CCmdUI::Enable(bool on) {
    m_enabled = on;
    m_enableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    m_check = check;
}

void CCmdUI::SetRadio(bool on) {
    m_radio = on;
}

void CCmdUI::SetText(const QString& text) {
    m_text = text;
}

void CCmdUI::ApplyTo(QAction& action) const {
    action.setEnabled(m_enabled);
    // A mark is applied only once one was set; radio wins over check when both are, and check 2
    // counts as checked.
    if (m_check || m_radio) {
        action.setCheckable(true);
        action.setChecked(m_radio ? *m_radio : *m_check != 0);
    }
    if (m_text)
        action.setText(*m_text);
}

// Bounds are not ordered here: a range whose first exceeds last never matches.
template <class Handler> void CCmdTarget::HandlerMap<Handler>::Add(unsigned first, unsigned last, Handler handler) {
    m_ranges.push_back({first, last, std::move(handler)});
}

template <class Handler> const Handler* CCmdTarget::HandlerMap<Handler>::Find(unsigned id) const {
    if (const auto single = m_singles.find(id); single != m_singles.end())
        return &single->second;
    // Searched newest first: after [100,199] and then [150,159], id 155 gets the second handler
    // and id 120 the first.
    const auto range = std::find_if(m_ranges.rbegin(), m_ranges.rend(),
                                    [id](const Range& r) { return r.first <= id && id <= r.last; });
    return range != m_ranges.rend() ? &range->handler : nullptr;
}

void CCmdTarget::MapCommand(unsigned id, CommandHandler handler) {
    // Wrapped to ignore the id, so single commands and ranges share one handler type and one map.
    m_commands.Add(id, [handler = std::move(handler)](unsigned) { handler(); });
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, RangeHandler handler) {
    m_commands.Add(first, last, std::move(handler));
}

void CCmdTarget::MapUpdate(unsigned id, UpdateHandler handler) {
    m_updates.Add(id, std::move(handler));
}

void CCmdTarget::MapUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
    m_updates.Add(first, last, std::move(handler));
}

bool CCmdTarget::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) {
    if (kind == CmdMsg::Update) {
        const UpdateHandler* handler = m_updates.Find(id);
        // Without a state to fill, an update reports unhandled and runs nothing.
        if (handler == nullptr || ui == nullptr)
            return false;
        (*handler)(*ui);
        return true;
    }
    const RangeHandler* handler = m_commands.Find(id);
    if (handler == nullptr)
        return false;
    // Probe only reports that a handler exists.
    if (kind == CmdMsg::Command)
        (*handler)(id);
    return true;
}
