#include "platform/PromptPort.h"

#include "platform/FileFilter.h"
#include "platform/ProjectArena.h"
#include "platform/widgets/QtPromptResponder.h"

#include <QGuiApplication>
#include <atomic>
#include <mutex>

namespace {

std::atomic<PromptResponder*> g_responder{nullptr};
std::mutex g_loaderMutex;
std::function<QString(int)> g_loader;

// Answers every prompt as closed unseen, while no responder is installed.
class NoResponder final : public PromptResponder {
public:
    int MessageBox(const MessageBoxRequest&) override { return 0; }
    int RunModal(QDialog&) override { return 0; }
    QString ChooseFile(const FileDialogRequest&) override { return {}; }
};

// Runs on the GUI thread only.
PromptResponder& Responder() {
    static NoResponder none;
    PromptResponder* installed = g_responder.load();
    return installed != nullptr ? *installed : none;
}

// A prompt turns the event loop: what runs meanwhile allocates in no document's arena.
template <class Ask> auto AskOutsideArenas(Ask ask) {
    // A null scope means that what the prompt's event loop runs meanwhile allocates from the
    // thread's own heap, not from any document arena the GUI thread had in scope.
    const ProjectArena::Scope outside(nullptr);
    return ask(Responder());
}

QString ApplicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

} // namespace

namespace PromptPort {

int MessageBox(const MessageBoxRequest& request) {
    return GuiThread::Send([request] {
        return AskOutsideArenas([&](PromptResponder& responder) { return responder.MessageBox(request); });
    });
}

int MessageBox(const QString& text, const QString& caption, unsigned style) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.style = style;
    return MessageBox(request);
}

int MessageBox(const QString& text, unsigned style) {
    // The title is read on the GUI thread, inside the send.
    return GuiThread::Send([&] { return MessageBox(text, ApplicationTitle(), style); });
}

int MessageBox(int stringId, unsigned style) {
    return GuiThread::Send([&] { return MessageBox(LoadString(stringId), ApplicationTitle(), style); });
}

int RunModal(QDialog& dialog) {
    return GuiThread::Send(
        [&dialog] { return AskOutsideArenas([&](PromptResponder& responder) { return responder.RunModal(dialog); }); });
}

QString ChooseFile(const FileDialogRequest& request) {
    const QString chosen = GuiThread::Send([&request] {
        return AskOutsideArenas([&](PromptResponder& responder) { return responder.ChooseFile(request); });
    });
    // The default extension is added here, after the responder has returned the choice as it was
    // made.
    return FileFilter::WithDefaultExtension(chosen, request.defaultExtension);
}

QString LoadString(int id) {
    std::function<QString(int)> loader;
    {
        std::lock_guard lock(g_loaderMutex);
        // The loader is copied under the lock and called outside it. A loader that sets the loader
        // then cannot deadlock, and a concurrent reset cannot destroy it mid-call.
        loader = g_loader;
    }
    return loader ? loader(id) : QString();
}

void SetStringLoader(std::function<QString(int)> loader) {
    std::lock_guard lock(g_loaderMutex);
    g_loader = std::move(loader);
}

void ResetStringLoader() {
    SetStringLoader({});
}

void Install(PromptResponder* responder) {
    g_responder.store(responder);
}

// exchange returns the prior responder in the same atomic step, so the destructor restores exactly
// what was installed before.
ScopedResponder::ScopedResponder(PromptResponder* responder) : m_previous(g_responder.exchange(responder)) {}

ScopedResponder::~ScopedResponder() {
    g_responder.store(m_previous);
}

} // namespace PromptPort
