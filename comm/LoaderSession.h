#pragma once
#include "comm/CCommConfig.h"
#include "comm/CommTimings.h"

#include <QString>

class CQVCommTool;
class LoaderPanel;
class LoaderProjectPolicy;
struct PlcInfo;

// What the roads of one loader dialog share: the link timings, the project policy, the panel and the connection
// settings, which each connect reads afresh from "comm.config". Its message boxes carry the product name.
class LoaderSession {
public:
    LoaderSession(const CommTimings& timings, const LoaderProjectPolicy& policy, LoaderPanel& panel);

    const CommTimings& Timings() const { return m_timings; }
    const LoaderProjectPolicy& Policy() const { return m_policy; }
    LoaderPanel& Panel() const { return m_panel; }
    // The settings of the last connect step.
    const CCommConfig& Settings() const { return m_settings; }

    static QString Text(int stringId);
    // The text with its first "%s" replaced by `value`.
    static QString Text(int stringId, const QString& value);
    // The text with its "%d" filled with `number`.
    static QString Text(int stringId, int number);
    // A message box captioned with the product name; returns the answer.
    int Box(const QString& text, unsigned style) const;
    int Box(int stringId, unsigned style) const { return Box(Text(stringId), style); }
    // By string id: captioned with the application's title.
    int PlainBox(int stringId, unsigned style) const;
    void ShowConnectionFailure() const;
    void SetStatus(int stringId) const;

    // Reads "comm.config" (its defaults when it does not load), opens the link and reads the PLC information.
    // False after its message, with the link closed.
    bool ConnectStep(CQVCommTool& tool, PlcInfo& info);
    // Opens the link with the settings of the last connect step; false after the connection-failure message.
    bool Reconnect(CQVCommTool& tool) const;

private:
    CommTimings m_timings;
    const LoaderProjectPolicy& m_policy;
    LoaderPanel& m_panel;
    CCommConfig m_settings;
};
