/*
 * Takes the series id from the chart when made, and on destruction unregisters from each axis that
 * is set and gives the id back.
 */
#include "comm/chart/CChartSerie.h"

#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"

CChartSerie::CChartSerie(CChartCtrl* chart) : m_chart(chart), m_id(chart->TakeSeriesId()) {}

CChartSerie::~CChartSerie() {
    if (m_verticalAxis)
        m_verticalAxis->UnregisterSeries(this);
    if (m_horizontalAxis)
        m_horizontalAxis->UnregisterSeries(this);
    m_chart->ReleaseSeriesId();
}
