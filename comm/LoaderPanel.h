#pragma once
#include <QString>
#include <optional>

class QWidget;

// What a loader road reaches of the dialog it runs for: the status line and its bar, the force check box and
// the upload password prompt. The road calls it from its worker thread.
class LoaderPanel {
public:
    virtual ~LoaderPanel() = default;

    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int position) = 0;
    // Advances the bar by one step.
    virtual void StepIt() = 0;
    // Read each time a road needs it, so a tick during the road counts from then on.
    virtual bool IsForceChecked() = 0;
    // The password the user typed, or nothing when the prompt was cancelled.
    virtual std::optional<QString> AskUploadPassword() = 0;
    // The window the road's prompts belong to; null for none.
    virtual QWidget* PromptParent() = 0;
};
