#pragma once
#include "comm/LoaderPanel.h"
#include "comm/LoaderProjectPolicy.h"
#include "platform/Clock.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/comm/loader/LoaderPackage.h"

#include <QMap>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>

// The loader's panel as a test sees it: every status text in order, the bar, a force check box and scripted
// upload passwords (none left: Cancel).
class RecordingPanel : public LoaderPanel {
public:
    void SetStatusText(const QString& text) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void StepIt() override;
    bool IsForceChecked() override { return m_force.load(); }
    std::optional<QString> AskUploadPassword() override;
    QWidget* PromptParent() override { return nullptr; }

    void SetForce(bool force) { m_force = force; }
    void AddPassword(const QString& password);
    QStringList Statuses() const;
    int Position() const;
    int Upper() const;
    int PasswordPrompts() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_statuses;
    int m_position = 0;
    int m_upper = 0;
    std::deque<QString> m_passwords;
    int m_passwordPrompts = 0;
    std::atomic<bool> m_force{false};
};

// Answers every prompt as a cautious user would (No to questions, OK to messages, Cancel to dialogs) and
// records the texts, for tests where the number of messages depends on the link. Installed while it exists.
class CautiousPrompts final : public PromptResponder {
public:
    CautiousPrompts() : m_installation(this) {}

    int MessageBox(const MessageBoxRequest& request) override;
    int RunModal(QDialog&) override { return 0; }
    QString ChooseFile(const FileDialogRequest&) override { return {}; }

    QStringList Texts() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_texts;
    PromptPort::ScopedResponder m_installation;
};

// A project policy of fixed answers.
class FixedLoaderPolicy : public LoaderProjectPolicy {
public:
    QString ModelName(int deviceId) const override { return Names.value(deviceId); }
    int32_t UpdateType(const PackageHeader&) const override { return Type; }

    QMap<int, QString> Names;
    int32_t Type = 1;
};

// A clock whose sleeps take no time. A sleep while the simulated PLC restarts ends the restart, unless the
// test wants a PLC that never comes back; a restart has then fully begun when the sleep returns.
class RestartClock final : public Clock::Source {
public:
    explicit RestartClock(plcsim::Simulator& sim) : m_sim(sim), m_installation(*this) {}

    uint32_t TickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override;

    void SetReleasesRestarts(bool releases) { m_releases = releases; }
    uint64_t Slept() const { return m_slept.load(); }

private:
    plcsim::Simulator& m_sim;
    std::atomic<uint32_t> m_now{0};
    std::atomic<uint64_t> m_slept{0};
    std::atomic<bool> m_releases{true};
    Clock::ScopedSource m_installation;
};

// A stopped PLC of the package's model whose system is as new as the package's.
plcsim::PlcState CurrentPlc();

// A loader road against the simulated PLC on one link: a program folder of its own with "comm.config" and the
// archiver, the built Pelmira's texts for the prompt port, the restart clock, a recording panel, a fixed policy
// and a package of the test's own. The roads run on a worker thread while this thread answers their prompts; a
// link call on this thread fails the test.
class LoaderBench {
public:
    explicit LoaderBench(SimulatedPlcLink::Kind kind, const plcsim::PlcState& state = plcsim::PlcState{});
    ~LoaderBench();

    plcsim::Simulator& Sim() { return m_link.Sim(); }
    SimulatedPlcLink& Link() { return m_link; }
    LoaderPackage& Package() { return m_package; }
    RecordingPanel& Panel() { return m_panel; }
    FixedLoaderPolicy& Policy() { return m_policy; }
    RestartClock& SleepClock() { return m_clock; }
    // The built Pelmira.
    ResourceLibrary& Resources() { return m_resources; }

    // The short time-outs of the link and of the roads' timings: for the tests about a time-out only.
    void UseShortTimeOuts();

    QString PackagePath() const;
    // A path in a work folder of the bench, outside the program folder.
    QString WorkPath(const QString& name) const;

    // Writes the package, then runs the download road on it.
    void RunDownload();
    void RunDownloadOf(const QString& packagePath);
    QString RunUpload(std::chrono::milliseconds archiverTimeout = std::chrono::minutes(2));

    // A text of the built Pelmira, with a "%s" or "%d" filled.
    static QString Text(int id);
    static QString Text(int id, const QString& value);
    static QString Text(int id, int number);
    // The sections plcsim completed, by type in order.
    QList<int> ReceivedTypes();
    // How many command requests of this code plcsim took.
    int RequestCount(int code);

private:
    GuiThreadLinkCheck m_linkCheck;
    ResourceLibrary m_resources;
    SimulatedPlcLink m_link;
    RestartClock m_clock;
    QTemporaryDir m_work;
    LoaderPackage m_package;
    RecordingPanel m_panel;
    FixedLoaderPolicy m_policy;
    CommTimings m_timings;
};
