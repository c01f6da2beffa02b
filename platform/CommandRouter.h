#pragma once
#include "platform/CommandTarget.h"

#include <QObject>
#include <vector>

class QAction;

// Sends numbered commands along the chain active view, its document, the frame, the application: the first
// target with a handler takes the command. Update requests go the same way; a command that no target handles
// shows disabled, one whose update handler leaves the enabled state alone shows enabled when it has a handler.
// GUI thread only: a worker posts its command through GuiThread.
class CommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CommandRouter(QObject* parent = nullptr);

    // Targets are not owned; whoever destroys one removes it first.
    void SetApplication(CCmdTarget* application);
    void SetFrame(CCmdTarget* frame);
    void SetActiveView(CCmdTarget* view, CCmdTarget* document);

    // Runs the command unless an update handler disables it; true when a handler ran. An exception that ends the
    // handler is shown through the prompt port and goes no further.
    bool Execute(unsigned id);
    // The state for a menu item or toolbar button.
    CCmdUI Update(unsigned id);

    // Triggering the action executes the command; Refresh shows its state (actions without an id are left alone).
    void Bind(QAction& action, unsigned id);
    void Refresh(QAction& action);
    static unsigned CommandId(const QAction& action);

private:
    std::vector<CCmdTarget*> Chain() const;
    bool Route(unsigned id, CmdMsg kind, CCmdUI* ui) const;

    CCmdTarget* m_view = nullptr;
    CCmdTarget* m_document = nullptr;
    CCmdTarget* m_frame = nullptr;
    CCmdTarget* m_application = nullptr;
};
