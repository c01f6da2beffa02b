#pragma once
#include "comm/LoaderPanel.h"
#include "comm/LoaderSession.h"
#include "comm/PackageLoaderPolicy.h"

// What a loader road needs around it in a fuzz target: a panel that shows nothing, ticks the force box as told
// and gives the upload password three times before it is cancelled, the policy without a project (as the
// download tool runs) and a session on them with the default timings.
class FuzzedLoader {
public:
    static const inline QString kPassword = QStringLiteral("592613");

    explicit FuzzedLoader(bool force = false) : m_panel(force) {}

    LoaderSession& Session() { return m_session; }
    int PasswordPrompts() const { return m_panel.prompts; }

private:
    struct Panel final : LoaderPanel {
        explicit Panel(bool force) : force(force) {}
        void SetStatusText(const QString&) override {}
        void SetRange(int, int) override {}
        void SetPos(int) override {}
        void StepIt() override {}
        bool IsForceChecked() override { return force; }
        std::optional<QString> AskUploadPassword() override {
            return ++prompts <= 3 ? std::optional<QString>(kPassword) : std::nullopt;
        }
        QWidget* PromptParent() override { return nullptr; }

        bool force;
        int prompts = 0;
    };

    Panel m_panel;
    PackageLoaderPolicy m_policy;
    LoaderSession m_session{CommTimings{}, m_policy, m_panel};
};
