#pragma once
#include "comm/chart/CChartAxis.h"

// The linear axis: a tick every 1, 2 or 5 times a power of ten, about one per 30 pixels across or per 20
// pixels upward, labelled with the decimals the step needs. A horizontal axis labels its values divided by 10
// (the oscilloscope's time axis counts tenths of a second and shows seconds).
class CChartStandardAxis : public CChartAxis {
public:
    static constexpr int kPixelsPerTickAcross = 30;
    static constexpr int kPixelsPerTickUpward = 20;

    double FirstTickValue() const override;
    bool NextTickValue(double value, double& next) const override;
    int TickPixel(double value) const override;
    int CentredValueToPixel(double value) const override;
    QString TickLabelText(double value) const override;
    void ComputeTickStep() override;
    void ComputeFirstTick() override;

    double GetFirstTick() const { return m_firstTick; }
    double GetTickStep() const { return m_tickStep; }
    int GetDecimals() const { return m_decimals; }
    // The step used while automatic ticks are off.
    void SetTickStep(double step, int decimals);

private:
    double m_firstTick = 0.0;
    double m_tickStep = 1.0;
    int m_decimals = 0;
};
