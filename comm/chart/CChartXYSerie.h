#pragma once
#include "comm/chart/CChartSerieBase.h"

// A series of X/Y points; the base of the kinds of line that draw them.
class CChartXYSerie : public CChartSerieBase<SChartXYPoint> {
public:
    explicit CChartXYSerie(CChartCtrl* chart) : CChartSerieBase<SChartXYPoint>(chart) {}
    ~CChartXYSerie() override = default;
};
