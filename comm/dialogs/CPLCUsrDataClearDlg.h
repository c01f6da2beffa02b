#pragma once
#include "comm/dialogs/UserDataToolDlg.h"

// The PLC data clear tool (template 252): writes 0 to every element of the M, S, C and D ranges entered.
class CPLCUsrDataClearDlg : public UserDataToolDlg {
public:
    static constexpr int kTemplateId = 252;

    CPLCUsrDataClearDlg(ResourceLibrary& resources, CProjectManager& project, CPlcMonitor* monitor,
                        QWidget* parent = nullptr, const CommTimings& timings = CommTimings{});

private:
    bool Prepare(const std::vector<UserDataElement>& elements) override { return !elements.empty(); }
    int Step(CQVCommTool& link, UserDataElement& element) override;
};
