#include "platform/CommandRouter.h"

#include "platform/ReportException.h"

#include <QAction>

namespace {
const char* const kCommandIdProperty = "commandId";
}

CommandRouter::CommandRouter(QObject* parent) : QObject(parent) {}

void CommandRouter::SetApplication(CCmdTarget* application) {
    m_application = application;
}

void CommandRouter::SetFrame(CCmdTarget* frame) {
    m_frame = frame;
}

void CommandRouter::SetActiveView(CCmdTarget* view, CCmdTarget* document) {
    m_view = view;
    m_document = document;
}

std::vector<CCmdTarget*> CommandRouter::Chain() const {
    std::vector<CCmdTarget*> chain;
    for (CCmdTarget* target : {m_view, m_document, m_frame, m_application})
        if (target != nullptr)
            chain.push_back(target);
    return chain;
}

bool CommandRouter::Route(unsigned id, CmdMsg kind, CCmdUI* ui) const {
    for (CCmdTarget* target : Chain())
        if (target->OnCmdMsg(id, kind, ui))
            return true;
    return false;
}

bool CommandRouter::Execute(unsigned id) {
    // A command can be disabled between showing the menu and choosing it (or come from a key or another thread).
    CCmdUI state(id);
    try {
        Route(id, CmdMsg::Update, &state);
        if (!state.IsEnabled())
            return false;
        return Route(id, CmdMsg::Command, nullptr);
    } catch (const std::exception& error) {
        // Editing rules refuse by throwing, and streams throw when damaged; the handler has left its target as
        // it was. Nothing may reach Qt's event loop.
        ReportException(error);
        return true;
    }
}

CCmdUI CommandRouter::Update(unsigned id) {
    CCmdUI state(id);
    Route(id, CmdMsg::Update, &state);
    if (!state.EnableChanged())
        state.Enable(Route(id, CmdMsg::Probe, nullptr));
    return state;
}

void CommandRouter::Bind(QAction& action, unsigned id) {
    action.setProperty(kCommandIdProperty, id);
    connect(&action, &QAction::triggered, this, [this, id] { Execute(id); });
}

void CommandRouter::Refresh(QAction& action) {
    if (const unsigned id = CommandId(action); id != 0)
        Update(id).ApplyTo(action);
}

unsigned CommandRouter::CommandId(const QAction& action) {
    return action.property(kCommandIdProperty).toUInt();
}
