#pragma once
#include "config/ConfigPageRules.h"
#include "config/SystemConfigPage.h"
#include "config/model/RetentiveRanges.h"

#include <array>

class QLineEdit;

// The power-off retention page (template 211): the start and end of the M, S, C16, C32 and D ranges the PLC
// keeps over a power loss. Leaving the page or OK checks the ranges against the model's element areas and the
// PLC's retention space; a failing check names the first bad range and keeps the page.
class CPowerOffSavePage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 211;

    CPowerOffSavePage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;

private:
    struct RangeEdits {
        QLineEdit* start = nullptr;
        QLineEdit* end = nullptr;
    };

    // Reads the edits range by range into the page's values; false at the first failing range or at too
    // large a space, after its message.
    bool CheckRanges();
    void ShowRanges();
    void OnRestoreDefaults();

    const ConfigPageRules& m_rules;
    RetentiveRanges m_ranges;
    std::array<RangeEdits, RetentiveRanges::AreaCount> m_edits{};
};
