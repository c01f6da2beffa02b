#pragma once
#include <QScrollArea>
#include <cstdint>

class CChartCtrl;
class CStatusGridCtrl;
class ResourceLibrary;
class SliderBoth;

// The oscilloscope: a form (template 112) with a chart that records the values of its own watch grid over time
// as one line series per channel, a two-thumb slider under the chart that sets the length of the time window,
// and a button that clears the recording. A channel is a row of the channel grid the monitor has a value for.
// X values count tenths of a second of recorded time; the window scrolls once the recording is longer than it.
class CWaveFormView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 112;
    static constexpr int kChartId = 1297;
    static constexpr int kResetButtonId = 1300;
    // Tenths of a second the time axis shows until the slider changes it.
    static constexpr unsigned kDefaultWindowLength = 600;

    explicit CWaveFormView(ResourceLibrary& resources, QWidget* parent = nullptr);

    // Sets up the chart's legend and axes and creates the slider and the channel grid: once, after the view is
    // created and before its first sample.
    void OnInitialUpdate();
    // One sample of every channel while the monitor runs; keeps the clock while it does not.
    void AddSample();
    // Clears the recording: no series, time 0, the time axis 0 to 600 and the whole slider range.
    void ResetChart();
    // The slider's selection, as parts of the recorded time, sets the time axis and the window length.
    void OnSliderChanged();

    CChartCtrl* Chart() const { return m_chart; }
    SliderBoth* Slider() const { return m_slider; }
    // Null until the initial update.
    CStatusGridCtrl* ChannelGrid() const { return m_channels; }
    // The form the controls sit on; its coordinates are the view's.
    QWidget* Form() const { return m_form; }
    unsigned WindowLength() const { return m_windowLength; }
    unsigned Elapsed() const { return m_elapsed; }

private:
    // Appends this sample's point to each channel's series; when the channel count changed, clears the
    // recording and makes the series anew instead.
    void AppendChannelPoints(unsigned t);
    void ScrollTo(unsigned t);

    ResourceLibrary& m_resources;
    QWidget* m_form = nullptr;
    CChartCtrl* m_chart = nullptr;
    SliderBoth* m_slider = nullptr;
    CStatusGridCtrl* m_channels = nullptr;
    bool m_initialised = false;
    unsigned m_windowLength = kDefaultWindowLength;
    // The tick count of the sample before; 0 = none.
    uint32_t m_lastTick = 0;
    // Recorded milliseconds.
    unsigned m_elapsed = 0;
};
