/*
 * Implements the bench's test doubles and runner. The panel and the cautious responder record what
 * the road shows under a mutex, because the road runs on a worker thread while the test thread
 * reads. The restart clock turns sleeps into counter steps and drives the simulator's restarts.
 * The bench loads the texts, links z into the program folder, writes the package and runs download
 * or upload roads on a worker. Text fills placeholders in loaded strings, and ReceivedTypes and
 * RequestCount read the simulator's state and log for the assertions.
 */
#include "tests/comm/loader/LoaderBench.h"

#include "comm/DownloadRoad.h"
#include "comm/LoaderSession.h"
#include "comm/UploadRoad.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "tests/support/EventLoop.h"

#include <QFile>
#include "tests/support/TestPaths.h"

void RecordingPanel::SetStatusText(const QString& text) {
    std::lock_guard lock(m_mutex);
    m_statuses << text;
}

void RecordingPanel::SetRange(int, int upper) {
    std::lock_guard lock(m_mutex);
    m_upper = upper;
}

void RecordingPanel::SetPos(int position) {
    std::lock_guard lock(m_mutex);
    m_position = position;
}

void RecordingPanel::StepIt() {
    std::lock_guard lock(m_mutex);
    ++m_position;
}

std::optional<QString> RecordingPanel::AskUploadPassword() {
    std::lock_guard lock(m_mutex);
    ++m_passwordPrompts;
    // Passwords are handed out in the order added. When none are left the answer is nullopt, which
    // stands for Cancel, and the prompt still counts.
    if (m_passwords.empty())
        return std::nullopt;
    QString password = m_passwords.front();
    m_passwords.pop_front();
    return password;
}

void RecordingPanel::AddPassword(const QString& password) {
    std::lock_guard lock(m_mutex);
    m_passwords.push_back(password);
}

QStringList RecordingPanel::Statuses() const {
    std::lock_guard lock(m_mutex);
    return m_statuses;
}

int RecordingPanel::Position() const {
    std::lock_guard lock(m_mutex);
    return m_position;
}

int RecordingPanel::Upper() const {
    std::lock_guard lock(m_mutex);
    return m_upper;
}

int RecordingPanel::PasswordPrompts() const {
    std::lock_guard lock(m_mutex);
    return m_passwordPrompts;
}

int CautiousPrompts::MessageBox(const MessageBoxRequest& request) {
    std::lock_guard lock(m_mutex);
    m_texts << request.text;
    // A Yes/No box gets No; any other style gets OK.
    return MessageBoxButtons(request.style) == MB_YESNO ? IDNO : IDOK;
}

QStringList CautiousPrompts::Texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
}

void RestartClock::Sleep(uint32_t milliseconds) {
    // Both counters advance, so TickCount sees the time pass even though no real time goes by.
    m_slept += milliseconds;
    m_now += milliseconds;
    // A restart begins in the step that writes its reply; once that step is over the restart shows.
    m_sim.settle();
    // The PLC is already online, or a restart has finished, so there is nothing to release.
    if (m_sim.online())
        return;
    // A PLC meant never to return is only settled further, so its restart is fully under way when
    // Sleep returns.
    if (m_releases)
        m_sim.releaseRestart();
    else
        m_sim.settle();
}

// m_link is declared before m_clock, so the simulator exists when the clock binds to it.
LoaderBench::LoaderBench(SimulatedPlcLink::Kind kind, const plcsim::PlcState& state)
    : m_link(kind, state), m_clock(m_link.Sim()) {
    {
        // The program-folder override lasts only for this block, while the resources load.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        EXPECT_TRUE(m_resources.Load(QStringLiteral("Pelmira"))) << m_resources.ErrorString().toStdString();
    }
    // PromptPort reads texts from this bench's resources until the destructor resets the loader.
    PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
    // Places a link to the built z in the program folder. The test fails if the link cannot be
    // made.
    EXPECT_TRUE(QFile::link(TestPaths::BuiltProgram(u"/z"), ProgramFolder::File(QStringLiteral("z"))));
    // Restarts wait for the clock, so no real time decides whether the PLC is back.
    Sim().update([](plcsim::PlcState& s) { s.restart.offlineMs = -1; });
}

LoaderBench::~LoaderBench() {
    PromptPort::ResetStringLoader();
}

void LoaderBench::UseShortTimeOuts() {
    m_link.UseShortTimeOut();
    m_timings = SimulatedPlcLink::ShortTimings();
}

QString LoaderBench::PackagePath() const {
    return m_work.filePath(QStringLiteral("plant.szd"));
}

QString LoaderBench::WorkPath(const QString& name) const {
    return m_work.filePath(name);
}

void LoaderBench::RunDownload() {
    m_package.Write(PackagePath());
    RunDownloadOf(PackagePath());
}

void LoaderBench::RunDownloadOf(const QString& packagePath) {
    // Each run gets a fresh session over the bench's timings, policy and panel.
    LoaderSession session(m_timings, m_policy, m_panel);
    ASSERT_TRUE(RunOnWorker([&] { DownloadRoad(session, packagePath).Run(); }));
}

QString LoaderBench::RunUpload(std::chrono::milliseconds archiverTimeout) {
    LoaderSession session(m_timings, m_policy, m_panel);
    QString saved;
    EXPECT_TRUE(RunOnWorker([&] {
        UploadRoad road(session);
        road.SetArchiverTimeout(archiverTimeout);
        // saved is written on the worker and read after RunOnWorker returns; it stays empty if the
        // road never sets it.
        saved = road.Run();
    }));
    return saved;
}

QString LoaderBench::Text(int id) {
    return PromptPort::LoadString(id);
}

QString LoaderBench::Text(int id, const QString& value) {
    // Replaces every "%s". For a text holding "%d" and the number 2, each "%d" becomes "2".
    return Text(id).replace(QStringLiteral("%s"), value);
}

QString LoaderBench::Text(int id, int number) {
    return Text(id).replace(QStringLiteral("%d"), QString::number(number));
}

QList<int> LoaderBench::ReceivedTypes() {
    QList<int> types;
    for (const plcsim::ReceivedSection& section : Sim().state().sections)
        types << section.type;
    return types;
}

int LoaderBench::RequestCount(int code) {
    int count = 0;
    for (const plcsim::LoggedRequest& request : Sim().log().entries())
        count += !request.modbus && request.code == code ? 1 : 0;
    return count;
}

// Matches the package's default device and system A version, so no model or system update is
// triggered.
plcsim::PlcState CurrentPlc() {
    plcsim::PlcState state = plcsim::PlcState::stopped();
    state.deviceId = LoaderPackage::kDeviceId;
    state.systemVersion = LoaderPackage::kSystemVersionA;
    return state;
}
