/*
 * Edits the retention ranges of five element areas, with kSteps driving every pass. OnInitDialog
 * maps each area to its two edits and shows the loaded ranges. CheckRanges reads, bounds and
 * stores the ranges in the table's order, and ShowRanges writes them back to the edits. Leaving
 * the page and OK both run CheckRanges, and OK writes the ranges only when it passes.
 */
#include "config/CPowerOffSavePage.h"

#include "config/RetentiveRangeRules.h"
#include "platform/PromptPort.h"
#include "project/CAddrTypeTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRestoreDefaultsId = 1264;
constexpr int kSpaceTooLargeText = 630;

// Each range in the record's order: its edits, the address whose type bounds it, and its message.
struct RangeStep {
    RetentiveRanges::Area area;
    int startEdit;
    int endEdit;
    const char16_t* probe;
    int message;
};

// C16 and C32 both probe C0, so both are bounded by the C element type; the order here decides
// which message comes first.
constexpr RangeStep kSteps[] = {
    {RetentiveRanges::M, 1253, 1254, u"M0", 625},   {RetentiveRanges::S, 1255, 1256, u"S0", 626},
    {RetentiveRanges::C16, 1258, 1261, u"C0", 627}, {RetentiveRanges::C32, 1260, 1263, u"C0", 628},
    {RetentiveRanges::D, 1259, 1262, u"D0", 629},
};

} // namespace

CPowerOffSavePage::CPowerOffSavePage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules)
    : SystemConfigPage(resources, project, kTemplateId), m_rules(rules) {}

void CPowerOffSavePage::OnInitDialog() {
    for (const RangeStep& step : kSteps)
        m_edits[step.area] = {Control<QLineEdit>(step.startEdit), Control<QLineEdit>(step.endEdit)};
    m_ranges = RetentiveRanges::Load(Block());
    ShowRanges();
    // Restoring defaults changes only the page's values; nothing is written until OK.
    QObject::connect(Control<QPushButton>(kRestoreDefaultsId), &QPushButton::clicked, GetWidget(),
                     [this] { OnRestoreDefaults(); });
}

bool CPowerOffSavePage::DoDataExchange(bool saveAndValidate) {
    if (!saveAndValidate) {
        ShowRanges();
        return true;
    }
    return CheckRanges();
}

void CPowerOffSavePage::OnOK() {
    if (!CheckRanges())
        return;
    WriteBack(m_ranges);
}

bool CPowerOffSavePage::CheckRanges() {
    const CAddrTypeTable& types = AddrTypes();
    for (const RangeStep& step : kSteps) {
        const RangeEdits& edits = m_edits[step.area];
        const std::optional<uint16_t> start = RetentiveRangeRules::ReadElementNumber(edits.start->text());
        const std::optional<uint16_t> end = RetentiveRangeRules::ReadElementNumber(edits.end->text());
        QString probe = QString::fromUtf16(step.probe);
        // An unreadable number fails the same way as a range outside the area of the probe
        // address's type.
        if (!start || !end || !RetentiveRangeRules::RangeFits(step.area, types.FindAddrType(probe), *start, *end)) {
            PromptPort::MessageBox(step.message);
            return false;
        }
        // Ranges that pass are stored at once, so after a failure the earlier ranges already hold
        // the edited values.
        m_ranges.Set(step.area, *start, *end);
    }
    // The space check runs only after all five ranges pass, and it takes the model's fixed
    // retention bytes into account.
    if (RetentiveRangeRules::RetentionSpace(m_ranges, m_rules.RetentionFixedBytes()) >
        m_rules.RetentionLimitFor(ModelId())) {
        PromptPort::MessageBox(kSpaceTooLargeText);
        return false;
    }
    return true;
}

void CPowerOffSavePage::ShowRanges() {
    for (const RangeStep& step : kSteps) {
        m_edits[step.area].start->setText(QString::number(m_ranges.Start(step.area)));
        m_edits[step.area].end->setText(QString::number(m_ranges.End(step.area)));
    }
}

void CPowerOffSavePage::OnRestoreDefaults() {
    m_ranges = RetentiveRanges::Defaults();
    ShowRanges();
}
