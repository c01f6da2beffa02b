#include "comm/watchbar/CWaveFormView.h"

#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartLegend.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/chart/CChartStandardAxis.h"
#include "comm/dialogs/CStatusGridCtrl.h"
#include "platform/Clock.h"
#include "platform/widgets/ResourceLibrary.h"
#include "platform/widgets/SliderBoth.h"
#include "platform/widgets/TemplateControl.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"

#include <QPushButton>
#include <QStringList>
#include <array>

namespace {

// The slider lies this far below the plotting area and reaches this far beyond its right edge.
constexpr int kSliderGap = 30;
constexpr int kSliderOverhang = 15;
// The channel grid's place on the form, in pixels whatever the font.
const CRect kChannelGridRect(800, 20, 1350, 300);
// Milliseconds per X unit.
constexpr unsigned kTickPerUnit = 100;

bool MonitorRunning() {
    const CProjectManager* project = GetProjectManager();
    const OnlineMonitor* monitor = project ? project->GetMonitor() : nullptr;
    return monitor && monitor->IsRunning();
}

// The part of the recorded time t that a slider value (0 to 100) stands for.
unsigned PartOf(unsigned t, int percent) {
    return static_cast<unsigned>(uint64_t(t) * static_cast<unsigned>(percent) / 100);
}

} // namespace

CWaveFormView::CWaveFormView(ResourceLibrary& resources, QWidget* parent)
    : QScrollArea(parent), m_resources(resources) {
    // The template's frame control becomes the chart.
    resources.RegisterWidgetClass(QStringLiteral("CChartCtrl"), [](QWidget* parent) { return new CChartCtrl(parent); });
    m_form = resources.LoadDialog(kTemplateId);
    if (!m_form)
        m_form = new QWidget;
    m_chart = TemplateControl::Find<CChartCtrl>(*m_form, kChartId, [](const QString&) {});
    if (auto* reset = m_form->findChild<QPushButton*>(TemplateControl::Name(kResetButtonId)))
        connect(reset, &QPushButton::clicked, this, &CWaveFormView::ResetChart);
    setWidget(m_form);
}

void CWaveFormView::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    CChartLegend& legend = m_chart->Legend();
    legend.SetVisible(true);
    legend.DockLegend(CChartLegend::DockRight);
    m_chart->Redraw();
    m_chart->AddStandardAxis(CChartAxis::Bottom)->SetRange(0, kDefaultWindowLength);
    CChartAxis* values = m_chart->AddStandardAxis(CChartAxis::Left);
    values->SetRange(0, 0);
    values->SetAutoMode(CChartAxis::AllPoints);
    values->FitAutoRange();

    // The chart lies at the form's origin: its plotting area is in form coordinates.
    const CRect plot = m_chart->GetPlottingRect();
    const int top = plot.bottom + kSliderGap;
    m_slider = new SliderBoth;
    m_slider->Create(m_form, CRect(plot.left, top, plot.right + kSliderOverhang, top + SliderBoth::kHeight));
    connect(m_slider, &SliderBoth::Command, this, [this](int id) {
        if (id == SliderBoth::kCommandId)
            OnSliderChanged();
    });

    m_channels = new CStatusGridCtrl(m_resources, m_form);
    m_channels->setGeometry(kChannelGridRect.left, kChannelGridRect.top, kChannelGridRect.Width(),
                            kChannelGridRect.Height());
    m_channels->show();
    // The view scrolls over everything on the form.
    m_form->resize(m_form->childrenRect().united(m_form->rect()).size());
}

void CWaveFormView::AddSample() {
    if (!m_initialised)
        return;
    const uint32_t now = Clock::TickCount();
    if (m_lastTick != 0)
        m_elapsed += now - m_lastTick;
    m_lastTick = now;
    if (!MonitorRunning()) {
        // The clock stands still until the monitor runs again, and the axis goes on from here.
        m_windowLength = kDefaultWindowLength;
        m_lastTick = 0;
        return;
    }
    // All the channels' points of one sample cost one redraw.
    m_chart->LockRedraw();
    AppendChannelPoints(m_elapsed / kTickPerUnit);
    // A new set of series has restarted the recording at 0.
    const unsigned t = m_elapsed / kTickPerUnit;
    if (t >= m_windowLength + 2 && !m_slider->LowThumb().IsDragging() && !m_slider->HighThumb().IsDragging())
        ScrollTo(t);
    m_chart->Redraw();
    m_chart->UnlockRedraw();
}

void CWaveFormView::AppendChannelPoints(unsigned t) {
    QStringList names;
    int count = 0;
    std::array<double, CStatusGridCtrl::kMaxSamples> values{};
    m_channels->RefreshValues(&names, &count, values.data());
    if (static_cast<std::size_t>(count) != m_chart->Series().size()) {
        ResetChart();
        for (int channel = 0; channel < count; ++channel)
            m_chart->AddLineSeries();
        return;
    }
    for (int channel = 0; channel < count; ++channel) {
        auto* series = dynamic_cast<CChartLineSerie*>(m_chart->FindSeries(static_cast<unsigned>(channel)));
        if (!series)
            continue;
        series->SetName(names.value(channel));
        series->AppendPoint(t, values[static_cast<std::size_t>(channel)]);
    }
}

void CWaveFormView::ScrollTo(unsigned t) {
    const unsigned start = t - m_windowLength;
    m_chart->GetBottomAxis()->SetRange(start, t);
    m_slider->SetLowThumb(static_cast<int>(uint64_t(start) * 100 / t));
    m_slider->update();
}

void CWaveFormView::ResetChart() {
    m_elapsed = 0;
    m_lastTick = 0;
    m_windowLength = kDefaultWindowLength;
    m_chart->ClearSeries();
    if (!m_initialised)
        return;
    m_chart->GetBottomAxis()->SetRange(0, kDefaultWindowLength);
    CChartAxis* values = m_chart->GetLeftAxis();
    values->SetRange(0, 0);
    values->SetAutoMode(CChartAxis::AllPoints);
    values->FitAutoRange();
    m_slider->SetThumbs(SliderBoth::kMinimum, SliderBoth::kMaximum, true, true);
    m_slider->update();
    m_chart->Redraw();
    m_chart->update();
}

void CWaveFormView::OnSliderChanged() {
    const unsigned t = m_elapsed / kTickPerUnit;
    if (t == 0 || !m_slider)
        return;
    const unsigned low = PartOf(t, m_slider->GetLow());
    const unsigned high = PartOf(t, m_slider->GetHigh());
    m_windowLength = high - low;
    m_chart->GetBottomAxis()->SetRange(low, high);
}
