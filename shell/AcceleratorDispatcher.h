#pragma once
#include "platform/AcceleratorResource.h"

#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// Turns key presses in a window into commands through the accelerator tables, the way the frame translates
// them: the active view's own table first, then the document table while a document window is active, then
// the frame's table. The keys are no QShortcuts, so a key that two tables carry is never ambiguous, and a menu
// caption's shortcut text binds nothing.
class AcceleratorDispatcher : public QObject {
    Q_OBJECT
public:
    using CommandSink = std::function<void(unsigned id)>;
    using DocumentActive = std::function<bool()>;

    AcceleratorDispatcher(QWidget& window, CommandSink sink, DocumentActive documentActive);
    ~AcceleratorDispatcher() override;

    void SetFrameTable(std::optional<AcceleratorResource> table) { m_frame = std::move(table); }
    void SetDocumentTable(std::optional<AcceleratorResource> table) { m_document = std::move(table); }
    // The table of the active view; none when it has no keys of its own.
    void SetViewTable(std::optional<AcceleratorResource> table) { m_view = std::move(table); }

    // The command of the key in the current context, or 0 when no table has it.
    unsigned CommandFor(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    CommandSink m_sink;
    DocumentActive m_documentActive;
    std::optional<AcceleratorResource> m_frame;
    std::optional<AcceleratorResource> m_document;
    std::optional<AcceleratorResource> m_view;
};
